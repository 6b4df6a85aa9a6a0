/*
 * Builds the Japanese sentences that report why a measured curve could not be read or fitted, what
 * a finished fit warns of, and why a compared figure is missing. RefusalText and WarningText pick
 * a template by the diagnostic's kind and fill it from that diagnostic's fields, with a TWriter
 * for the numbers, names and units that need the locale's separator or the window's spelling.
 * These texts come back without a closing mark. CannotReadText and CannotFitText wrap a refusal
 * into a whole message and close it through Sentence, so a template that ended itself would be
 * closed twice. Nothing is kept between calls.
 */
#include "ui/measured/FitMessages.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "fit/FittedParameters.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "ui/desktop/LocaleNumber.h"

namespace fitmessages {

namespace {

// How the texts write numbers and names: with the locale's separator, and
// units as the window's labels show them.
class TWriter {
public:
    // Holds the separator for one call's texts, so that each template need not pass it along with
    // each number.
    explicit TWriter(const QString& decimalSeparator) : separator_(decimalSeparator) {}

    // Four significant digits, for bounds, intervals and currents.
    QString Short(double value) const { return localenumber::WithSeparator(ShortText(value), separator_); }
    // The shortest text that reads back to the value.
    QString Exact(double value) const { return localenumber::WithSeparator(ShortestNumber(value), separator_); }
    // Counts are whole numbers and need no separator, hence static.
    static QString Count(std::size_t count) { return QString::number(count); }
    // Input from a file or the clipboard, quoted and made printable.
    static QString Quoted(const std::string& text) { return QString::fromStdString(PrintableQuoted(text)); }

    static QString Name(TFitted parameter) { return Utf8(kFittedNames[FittedIndex(parameter)]); }
    // " Ω", " A/cm^2" or nothing (n).
    static QString UnitAfter(TFitted parameter)
    {
        // Both tables are indexed through FittedIndex, so their order has to follow it.
        const std::string_view unit = kFittedUnits[FittedIndex(parameter)];
        if (unit.empty()) return {};
        // The blank belongs to the unit, so a template puts the number and unit markers side by
        // side ("%2%3") and a parameter without a unit leaves no stray blank behind.
        return unit == "ohm" ? QStringLiteral(" Ω") : QStringLiteral(" ") + Utf8(unit);
    }

private:
    static QString Utf8(std::string_view text)
    {
        // A string_view need not end in a zero byte, so the length goes along with the pointer.
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    QString separator_;
};

// Why the system refused a file, as the user can act on it.
QString SystemReason(int error)
{
    // An empty result tells the caller that there is no wording of its own for this error, and
    // that the system's text has to serve.
    switch (error) {
    case ENOENT: return QStringLiteral("ファイルが見つかりません");
    case EACCES:
    case EPERM: return QStringLiteral("ファイルを読む権限がありません");
    default: return {};
    }
}

QString WithSystemError(const QString& text, int error)
{
    // 0 means that no system error was recorded, and then no parentheses are added. strerror
    // answers in the locale's 8-bit encoding, which is why it is not read as UTF-8.
    return error == 0 ? text : text + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// The line number is filled in here, before the caller joins its own text, so the %1 of that text
// is still free for its own argument.
QString AtLine(std::size_t line) { return QStringLiteral("%1 行目: ").arg(line); }

} // namespace

// A switch over every kind, reading's and fitting's alike, without a default:
// a kind added to the enumeration without its text here does not build.
QString RefusalText(const TFitRefusal& r, const QString& decimalSeparator)
{
    const TWriter w(decimalSeparator);
    // The meaning of the shared fields depends on the kind. `limit` is a maximum for TooManyLines
    // but the minimum needed for TooFewPoints, and `count` can be fields, points, parameters,
    // iterations or a column. Check both when a text is moved or a kind added.
    switch (r.kind) {
    case TFitRefusalKind::CannotOpen: {
        const QString known = SystemReason(r.error);
        // A known reason replaces the general sentence altogether. ENOENT gives only
        // "ファイルが見つかりません", while an error without its own wording gives "ファイルを開けません" with the
        // system's text in parentheses.
        return known.isEmpty() ? WithSystemError(QStringLiteral("ファイルを開けません"), r.error) : known;
    }
    case TFitRefusalKind::CannotRead:
        return WithSystemError(QStringLiteral("読み込みの途中でエラーが起きました"), r.error);
    case TFitRefusalKind::IsDirectory: return QStringLiteral("ファイルではなくフォルダーです");
    case TFitRefusalKind::NotText:
        // The byte is written in base 16, padded with zeros to two digits: 7 becomes 0x07. Chained
        // arg calls fill the lowest marker left, so the line has to come before the byte.
        return QStringLiteral("%1 行目に文字でないバイト 0x%2 があります。数値の表ではないようです")
            .arg(r.line)
            .arg(r.byte, 2, 16, QLatin1Char('0'));
    case TFitRefusalKind::Utf16:
        return QStringLiteral("UTF-16 (%1) のテキストです。UTF-8 で保存し直してください")
            .arg(r.bigEndian ? QStringLiteral("ビッグエンディアン") : QStringLiteral("リトルエンディアン"));
    case TFitRefusalKind::LineTooLong:
        return QStringLiteral("%1 行目が %2 バイトを超えています。電圧と電流の 2 つの数値の行ではありません")
            .arg(r.line)
            .arg(r.limit);
    case TFitRefusalKind::TooManyLines:
        return QStringLiteral("行数が上限の %1 行を超えたため、読み込みを止めました").arg(r.limit);
    case TFitRefusalKind::TooManyPoints:
        return AtLine(r.line) + QStringLiteral("点の数が上限の %1 点を超えたため、読み込みを止めました").arg(r.limit);
    case TFitRefusalKind::FieldCount:
        return AtLine(r.line) +
               QStringLiteral("電圧と電流の 2 つの数値が必要ですが、項目が %1 個あります").arg(r.count);
    case TFitRefusalKind::NotANumber:
        // The quoted input is the last thing put into its template. A "%1" inside it therefore
        // stays as it was typed and is not taken for a marker.
        return AtLine(r.line) + QStringLiteral("%1 は数値ではありません").arg(w.Quoted(r.text));
    case TFitRefusalKind::NotFinite:
        return AtLine(r.line) + QStringLiteral("%1 は有限の数値ではありません").arg(w.Quoted(r.text));
    case TFitRefusalKind::BeyondDoubleRange:
        return AtLine(r.line) + QStringLiteral("%1 は浮動小数点数の範囲を超えています").arg(w.Quoted(r.text));
    case TFitRefusalKind::UnknownUnit:
        // `count` is the column here: 1 is the voltage, and any other value gets the current's
        // list of units.
        if (r.count == 1) {
            return AtLine(r.line) +
                   QStringLiteral("電圧の単位 %1 がわかりません。V、mV、µV、kV のいずれかで書いてください")
                       .arg(w.Quoted(r.text));
        }
        return AtLine(r.line) + QStringLiteral("電流の単位 %1 がわかりません。A、mA、µA、nA、pA、kA のいずれか、"
                                               "またはそれらの cm^2 か m^2 あたりの電流密度で書いてください")
                                    .arg(w.Quoted(r.text));
    case TFitRefusalKind::AmbiguousComma:
        return AtLine(r.line) + QStringLiteral("%1 のカンマが小数点なのか列の区切りなのか決められません。"
                                               "列はセミコロンかタブで区切ってください")
                                    .arg(w.Quoted(r.text));
    case TFitRefusalKind::MixedDecimalMarks:
        return AtLine(r.line) + QStringLiteral("%1 の小数点が前の数値と違います。ファイルの中では小数点を"
                                               "どちらかにそろえてください")
                                    .arg(w.Quoted(r.text));
    case TFitRefusalKind::TooFewPoints:
        // No points at all gets its own sentence, without the minimum the next one names.
        if (r.count == 0) return QStringLiteral("点がひとつもありません");
        return QStringLiteral("点が %1 個しかありません。5 つのパラメータのフィットには %2 点以上必要です")
            .arg(r.count)
            .arg(r.limit);
    case TFitRefusalKind::SameVoltage:
        // Exact, not Short, so that the voltage can be matched with the one in the data.
        return QStringLiteral("すべての点が同じ電圧 %1 V です。電圧の異なる点が必要です").arg(w.Exact(r.value));
    case TFitRefusalKind::FlatCurve:
        return QStringLiteral("すべての点で電流が同じです。平らな曲線からはダイオードも並列抵抗も求められません");
    case TFitRefusalKind::CurrentFalls:
        return QStringLiteral("電圧が上がるにつれて電流が下がっています。電流の向きが逆のデータです");
    case TFitRefusalKind::LitWithoutGenerating:
        return QStringLiteral("V > 0 かつ I < 0 の点がないのに、0 V での電流が %1 A です。光を当てた曲線には"
                              "発電している部分が必要です (暗状態の曲線は 0 A を通ります)")
            .arg(w.Short(r.value));
    case TFitRefusalKind::NoDiodeTurnOn:
        return QStringLiteral("ダイオードの立ち上がりがありません。短絡側の直線より上に出る点が %1 点未満のため、"
                              "Jo、n、Rs が決まりません")
            .arg(r.limit);
    case TFitRefusalKind::ParametersIndistinct:
        return QStringLiteral("データから %1 つのパラメータを区別できません (共分散行列が特異です)").arg(r.count);
    case TFitRefusalKind::NotConverged:
        // Two ways of not converging: the budget ran out, where `limit` is model evaluations per
        // point and `count` iterations, or no step lowers the sum of squares any more, where only
        // the iterations are told.
        if (r.atLimit) {
            return QStringLiteral("計算量の上限 (1 点あたりモデルの評価 %1 回) までにフィットが収束しませんでした"
                                  " (反復 %2 回)")
                .arg(r.limit)
                .arg(r.count);
        }
        return QStringLiteral("フィットが収束しませんでした。%1 回の反復の後、二乗和を下げる一歩が見つかりません")
            .arg(r.count);
    case TFitRefusalKind::ModelBeyondDoubleRange:
        // One arg call with both texts replaces both markers in a single pass, so neither text is
        // searched again for markers.
        return QStringLiteral("フィットの始めからモデルの電流が浮動小数点数の範囲を超えています (点は |V| = %1 V、"
                              "|I| = %2 A まで、温度 T は入力欄の値)。セルの値から遠すぎる点か温度です")
            .arg(w.Exact(r.value), w.Exact(r.other));
    case TFitRefusalKind::BeyondDoubleRangeResult:
        return QStringLiteral(
                   "フィットした %1 またはその 95 % 区間が浮動小数点数の範囲を超えています (面積 S = %2 cm^2)。"
                   "セルの値から遠すぎる面積か点です")
            .arg(w.Name(r.parameter), w.Exact(r.value));
    }
    // Reached only with a value outside the enumeration.
    return {};
}

QString WarningText(const TFitWarning& f, const QString& decimalSeparator)
{
    const TWriter w(decimalSeparator);
    switch (f.kind) {
    case TFitWarningKind::ReciprocalOpen: {
        const QString name = w.Name(f.parameter);
        // One argument fills each place its marker stands in, so the name is passed once for three
        // uses. The "%" of "95 %" is followed by a blank and is therefore no marker.
        return QStringLiteral("%1 はデータから決まりません (1/%1 が 0 と区別できません)。95 % で %1 > %2%3 です")
            .arg(name, w.Short(f.low), w.UnitAfter(f.parameter));
    }
    case TFitWarningKind::IntervalOpen: {
        const QString name = w.Name(f.parameter), unit = w.UnitAfter(f.parameter);
        // The upper bound and its unit appear twice, in the interval and in the closing
        // inequality. The lower bound goes without a unit, as the one after the upper covers both.
        return QStringLiteral("%1 はデータから決まりません (95 % 区間が %2 から %3%4 まで広がっています)。"
                              "%1 < %3%4 です")
            .arg(name, w.Short(f.low), w.Short(f.high), unit);
    }
    case TFitWarningKind::IdealityNearRange:
        // n is written in full because it may miss the range by very little: at four significant
        // digits 2.0000004 could not be told from 2, and the sentence would contradict itself.
        // `end` is the end of the range to use instead.
        return QStringLiteral("n = %1 は 1 から 2 の範囲外のため、このままでは実行できません。%2 が 95 % 区間内"
                              " (または 1e-6 以内) にあるので、n = %2 としても差はわずかです")
            .arg(w.Exact(f.value), w.Exact(f.end));
    case TFitWarningKind::IdealityOutsideRange: {
        QString text = QStringLiteral("n = %1 は 1 から 2 の範囲外のため、実行できません (95 %: %2 から %3)")
                           .arg(w.Exact(f.value), w.Short(f.low), w.Short(f.high));
        // Cells in series add their voltages, so a module fitted as one cell shows n multiplied by
        // their number: 60 cells of n = 1.2 look like n = 72. That explains an n above 2, not one
        // below 1, so the hint is left out there.
        if (f.value > 2) {
            // The "。" in front closes the sentence before. The hint itself stays open, as Sentence
            // closes the whole text later.
            text += QStringLiteral("。セルを直列につないだモジュールの曲線なら、lumetta-fit --cells でセル 1 個の値を"
                                   "求めてください");
        }
        return text;
    }
    case TFitWarningKind::ResidualRuns:
        return QStringLiteral("残差が長い区間で同じ符号のままです (符号の連が %1 個、期待値は約 %2 個)。"
                              "単一ダイオードモデルではこの曲線を表せないため (折れ曲がり、2 つ目のダイオード、"
                              "障壁など)、値と区間は信頼できません")
            .arg(w.Count(f.runs), w.Count(f.expectedRuns));
    case TFitWarningKind::DarkCurve:
        return QStringLiteral(
            "V > 0 かつ I < 0 の点がないため、暗状態の曲線として Jph を 0 に固定してフィットしました");
    }
    return {};
}

QString SignFlipText()
{
    return QStringLiteral("電流が電圧とともに下がっていたため、セルから流れ出す向きを正とするデータとして読み、"
                          "符号を反転しました");
}

QString DensityText(const std::string& unit, double S, const QString& decimalSeparator)
{
    // Both texts go in with one arg call, so nothing in the unit, which comes from the file, can
    // be taken for the second marker.
    return QStringLiteral("電流の列は電流密度 (%1) のため、面積 S = %2 cm^2 を掛けて電流として読みました")
        .arg(QString::fromStdString(unit), TWriter(decimalSeparator).Exact(S));
}

QString RepeatedVoltagesText(std::size_t voltages)
{
    return QStringLiteral("%1 個の電圧に複数の点があります (すべての点をフィットに使いました)").arg(voltages);
}

namespace {

// The reason's clause, to end "…がないのは、" and precede "ためです".
QString GapReason(TFigureGap gap)
{
    // Each clause has to read on directly into "ためです", so it ends in a plain form and carries
    // neither a "。" nor a polite ending.
    switch (gap) {
    case TFigureGap::NoGeneratingPoint: return QStringLiteral("発電している点 (V > 0 かつ I < 0) がない");
    case TFigureGap::NoCurrentSignChange:
        return QStringLiteral("測定点の電流が 0 A をまたがず、電流 0 A の付近に届いていない");
    case TFigureGap::ZeroVoltageOutOfReach: return QStringLiteral("測定点が電圧 0 V の付近に届いていない");
    case TFigureGap::NoInteriorPowerMaximum: return QStringLiteral("電力の最大が最初か最後の測定点にある");
    case TFigureGap::MissingFactor: return QStringLiteral("同じ列の Voc、Isc、Pmax がそろわない");
    case TFigureGap::BeyondDoubleRange: return QStringLiteral("値が倍精度の範囲を超える");
    case TFigureGap::ModelCannotEvaluate: return QStringLiteral("フィットしたセルが厳密なモデルの範囲の外にある");
    case TFigureGap::ModelHasNone: return QStringLiteral("フィットしたセルの厳密な曲線にその点がない");
    }
    return {};
}

} // namespace

QString MissingFigureText(TFigure figure, bool data, TFigureGap gap)
{
    const TFigureLabel& label = LabelOf(figure);
    const QString name = QString::fromLatin1(label.name.data(), static_cast<qsizetype>(label.name.size()));
    // For the data's Voc with ZeroVoltageOutOfReach this gives "データの Voc がないのは、測定点が電圧 0 V
    // の付近に届いていないためです".
    return QStringLiteral("%1の %2 がないのは、%3ためです")
        .arg(data ? QStringLiteral("データ") : QStringLiteral("フィット"), name, GapReason(gap));
}

QString DarkCurveCheckText()
{
    return QStringLiteral("暗状態の曲線には Voc、Isc、Pmax、FF がないため、比べていません");
}

QString ClipboardSource() { return QStringLiteral("クリップボードのデータ"); }

// Appends without looking at the end of the text, so it has to be applied exactly once.
QString Sentence(const QString& text) { return text + QStringLiteral("。"); }

QString CannotReadText(const QString& source, const TFitRefusal& refusal, const QString& decimalSeparator)
{
    // A blank sets a file's name (Latin letters, as a rule) apart from the
    // Japanese particle; after Japanese text, as ClipboardSource(), none.
    const bool japaneseEnd = !source.isEmpty() && source.back().unicode() >= 0x3000;
    // "iv.csv" ends in a letter below 0x3000 and gets the blank. ClipboardSource() ends in タ
    // (U+30BF) and gets none. An empty source is tested first, since back() needs a character.
    return source + (japaneseEnd ? QString() : QStringLiteral(" ")) + QStringLiteral("を読み込めませんでした。\n") +
           Sentence(RefusalText(refusal, decimalSeparator));
}

QString CannotFitText(const TFitRefusal& refusal, const QString& decimalSeparator)
{
    return QStringLiteral("測定データにフィットできませんでした。\n") +
           Sentence(RefusalText(refusal, decimalSeparator));
}

} // namespace fitmessages
