#include "ui/measured/FitMessages.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "fit/FittedParameters.h"
#include "ui/desktop/LocaleNumber.h"

namespace fitmessages {

namespace {

// How the texts write numbers and names: with the locale's separator, and
// units as the window's labels show them.
class TWriter {
public:
    explicit TWriter(const QString& decimalSeparator) : separator_(decimalSeparator) {}

    // Four significant digits, for bounds, intervals and currents.
    QString Short(double value) const { return localenumber::WithSeparator(ShortText(value), separator_); }
    // The shortest text that reads back to the value.
    QString Exact(double value) const { return localenumber::WithSeparator(ShortestNumber(value), separator_); }
    static QString Count(std::size_t count) { return QString::number(count); }
    // Input from a file or the clipboard, quoted and made printable.
    static QString Quoted(const std::string& text) { return QString::fromStdString(PrintableQuoted(text)); }

    static QString Name(TFitted parameter) { return Utf8(kFittedNames[FittedIndex(parameter)]); }
    // " Ω", " A/cm^2" or nothing (n).
    static QString UnitAfter(TFitted parameter)
    {
        const std::string_view unit = kFittedUnits[FittedIndex(parameter)];
        if (unit.empty()) return {};
        return unit == "ohm" ? QStringLiteral(" Ω") : QStringLiteral(" ") + Utf8(unit);
    }

private:
    static QString Utf8(std::string_view text)
    {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    QString separator_;
};

// Why the system refused a file, as the user can act on it.
QString SystemReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("ファイルが見つかりません");
    case EACCES:
    case EPERM: return QStringLiteral("ファイルを読む権限がありません");
    default: return {};
    }
}

QString WithSystemError(const QString& text, int error)
{
    return error == 0 ? text : text + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString AtLine(std::size_t line)
{
    return QStringLiteral("%1 行目: ").arg(line);
}

using TRefusalText = QString (*)(const TFitRefusal&, const TWriter&);
struct TRefusalEntry {
    TFitRefusalKind kind;
    TRefusalText text;
};

// One text for each kind of refusal, reading's and fitting's alike.
const TRefusalEntry kRefusalTexts[] = {
    {TFitRefusalKind::CannotOpen,
     [](const TFitRefusal& r, const TWriter&) {
         const QString known = SystemReason(r.error);
         return known.isEmpty() ? WithSystemError(QStringLiteral("ファイルを開けません"), r.error) : known;
     }},
    {TFitRefusalKind::CannotRead,
     [](const TFitRefusal& r, const TWriter&) {
         return WithSystemError(QStringLiteral("読み込みの途中でエラーが起きました"), r.error);
     }},
    {TFitRefusalKind::IsDirectory,
     [](const TFitRefusal&, const TWriter&) { return QStringLiteral("ファイルではなくフォルダーです"); }},
    {TFitRefusalKind::NotText,
     [](const TFitRefusal& r, const TWriter&) {
         return QStringLiteral("%1 行目に文字でないバイト 0x%2 があります。数値の表ではないようです")
             .arg(r.line)
             .arg(r.byte, 2, 16, QLatin1Char('0'));
     }},
    {TFitRefusalKind::Utf16,
     [](const TFitRefusal& r, const TWriter&) {
         return QStringLiteral("UTF-16 (%1) のテキストです。UTF-8 で保存し直してください")
             .arg(r.bigEndian ? QStringLiteral("ビッグエンディアン") : QStringLiteral("リトルエンディアン"));
     }},
    {TFitRefusalKind::LineTooLong,
     [](const TFitRefusal& r, const TWriter&) {
         return QStringLiteral("%1 行目が %2 バイトを超えています。電圧と電流の 2 つの数値の行ではありません")
             .arg(r.line)
             .arg(r.limit);
     }},
    {TFitRefusalKind::TooManyLines,
     [](const TFitRefusal& r, const TWriter&) {
         return QStringLiteral("行数が上限の %1 行を超えたため、読み込みを止めました").arg(r.limit);
     }},
    {TFitRefusalKind::TooManyPoints,
     [](const TFitRefusal& r, const TWriter&) {
         return AtLine(r.line) + QStringLiteral("点の数が上限の %1 点を超えたため、読み込みを止めました").arg(r.limit);
     }},
    {TFitRefusalKind::FieldCount,
     [](const TFitRefusal& r, const TWriter&) {
         return AtLine(r.line) + QStringLiteral("電圧と電流の 2 つの数値が必要ですが、項目が %1 個あります").arg(r.count);
     }},
    {TFitRefusalKind::NotANumber,
     [](const TFitRefusal& r, const TWriter& w) {
         return AtLine(r.line) + QStringLiteral("%1 は数値ではありません").arg(w.Quoted(r.text));
     }},
    {TFitRefusalKind::NotFinite,
     [](const TFitRefusal& r, const TWriter& w) {
         return AtLine(r.line) + QStringLiteral("%1 は有限の数値ではありません").arg(w.Quoted(r.text));
     }},
    {TFitRefusalKind::BeyondDoubleRange,
     [](const TFitRefusal& r, const TWriter& w) {
         return AtLine(r.line) + QStringLiteral("%1 は浮動小数点数の範囲を超えています").arg(w.Quoted(r.text));
     }},
    {TFitRefusalKind::CurrentDensity,
     [](const TFitRefusal& r, const TWriter& w) {
         return AtLine(r.line) +
                QStringLiteral("電流の単位 %1 は電流密度です。電流を A、mA、uA、nA のいずれかで書いてください")
                    .arg(w.Quoted(r.text));
     }},
    {TFitRefusalKind::TooFewPoints,
     [](const TFitRefusal& r, const TWriter&) {
         if (r.count == 0) return QStringLiteral("点がひとつもありません");
         return QStringLiteral("点が %1 個しかありません。5 つのパラメータのフィットには %2 点以上必要です")
             .arg(r.count)
             .arg(r.limit);
     }},
    {TFitRefusalKind::SameVoltage,
     [](const TFitRefusal& r, const TWriter& w) {
         return QStringLiteral("すべての点が同じ電圧 %1 V です。電圧の異なる点が必要です").arg(w.Exact(r.value));
     }},
    {TFitRefusalKind::FlatCurve,
     [](const TFitRefusal&, const TWriter&) {
         return QStringLiteral("すべての点で電流が同じです。平らな曲線からはダイオードも並列抵抗も求められません");
     }},
    {TFitRefusalKind::CurrentFalls,
     [](const TFitRefusal&, const TWriter&) {
         return QStringLiteral("電圧が上がるにつれて電流が下がっています。電流の向きが逆のデータです");
     }},
    {TFitRefusalKind::LitWithoutGenerating,
     [](const TFitRefusal& r, const TWriter& w) {
         return QStringLiteral("V > 0 かつ I < 0 の点がないのに、0 V での電流が %1 A です。光を当てた曲線には"
                               "発電している部分が必要です (暗状態の曲線は 0 A を通ります)")
             .arg(w.Short(r.value));
     }},
    {TFitRefusalKind::NoDiodeTurnOn,
     [](const TFitRefusal& r, const TWriter&) {
         return QStringLiteral("ダイオードの立ち上がりがありません。短絡側の直線より上に出る点が %1 点未満のため、"
                               "Jo、n、Rs が決まりません")
             .arg(r.limit);
     }},
    {TFitRefusalKind::ParametersIndistinct,
     [](const TFitRefusal& r, const TWriter&) {
         return QStringLiteral("データから %1 つのパラメータを区別できません (共分散行列が特異です)").arg(r.count);
     }},
    {TFitRefusalKind::NotConverged,
     [](const TFitRefusal& r, const TWriter&) {
         if (r.atLimit) {
             return QStringLiteral("計算量の上限 (1 点あたりモデルの評価 %1 回) までにフィットが収束しませんでした"
                                   " (反復 %2 回)")
                 .arg(r.limit)
                 .arg(r.count);
         }
         return QStringLiteral("フィットが収束しませんでした。%1 回の反復の後、二乗和を下げる一歩が見つかりません")
             .arg(r.count);
     }},
    {TFitRefusalKind::ModelBeyondDoubleRange,
     [](const TFitRefusal& r, const TWriter& w) {
         return QStringLiteral("フィットの始めからモデルの電流が浮動小数点数の範囲を超えています (点は |V| = %1 V、"
                               "|I| = %2 A まで、温度 T は入力欄の値)。セルの値から遠すぎる点か温度です")
             .arg(w.Exact(r.value), w.Exact(r.other));
     }},
    {TFitRefusalKind::BeyondDoubleRangeResult,
     [](const TFitRefusal& r, const TWriter& w) {
         return QStringLiteral("フィットした %1 またはその 95 % 区間が浮動小数点数の範囲を超えています (面積 S = %2 cm^2)。"
                               "セルの値から遠すぎる面積か点です")
             .arg(w.Name(r.parameter), w.Exact(r.value));
     }},
};

using TWarningText = QString (*)(const TFitWarning&, const TWriter&);
struct TWarningEntry {
    TFitWarningKind kind;
    TWarningText text;
};

const TWarningEntry kWarningTexts[] = {
    {TFitWarningKind::ReciprocalOpen,
     [](const TFitWarning& f, const TWriter& w) {
         const QString name = w.Name(f.parameter);
         return QStringLiteral("%1 はデータから決まりません (1/%1 が 0 と区別できません)。95 % で %1 > %2%3 です")
             .arg(name, w.Short(f.low), w.UnitAfter(f.parameter));
     }},
    {TFitWarningKind::IntervalOpen,
     [](const TFitWarning& f, const TWriter& w) {
         const QString name = w.Name(f.parameter), unit = w.UnitAfter(f.parameter);
         return QStringLiteral("%1 はデータから決まりません (95 % 区間が %2 から %3%4 まで広がっています)。"
                               "%1 < %3%4 です")
             .arg(name, w.Short(f.low), w.Short(f.high), unit);
     }},
    {TFitWarningKind::IdealityNearRange,
     [](const TFitWarning& f, const TWriter& w) {
         return QStringLiteral("n = %1 は 1 から 2 の範囲外のため、このままでは実行できません。%2 が 95 % 区間内"
                               " (または 1e-6 以内) にあるので、n = %2 としても差はわずかです")
             .arg(w.Exact(f.value), w.Exact(f.end));
     }},
    {TFitWarningKind::IdealityOutsideRange,
     [](const TFitWarning& f, const TWriter& w) {
         QString text = QStringLiteral("n = %1 は 1 から 2 の範囲外のため、実行できません (95 %: %2 から %3)")
                            .arg(w.Exact(f.value), w.Short(f.low), w.Short(f.high));
         if (f.value > 2) {
             text += QStringLiteral("。セルを直列につないだモジュールの曲線なら、lumetta-fit --cells でセル 1 個の値を"
                                    "求めてください");
         }
         return text;
     }},
    {TFitWarningKind::ResidualRuns,
     [](const TFitWarning& f, const TWriter& w) {
         return QStringLiteral("残差が長い区間で同じ符号のままです (符号の連が %1 個、期待値は約 %2 個)。"
                               "単一ダイオードモデルではこの曲線を表せないため (折れ曲がり、2 つ目のダイオード、"
                               "障壁など)、値と区間は信頼できません")
             .arg(w.Count(f.runs), w.Count(f.expectedRuns));
     }},
    {TFitWarningKind::DarkCurve,
     [](const TFitWarning&, const TWriter&) {
         return QStringLiteral("V > 0 かつ I < 0 の点がないため、暗状態の曲線として Jph を 0 に固定してフィットしました");
     }},
};

template <typename TEntries, typename TKind>
auto TextOf(const TEntries& entries, TKind kind)
{
    const auto entry = std::find_if(std::begin(entries), std::end(entries), [kind](const auto& e) { return e.kind == kind; });
    return entry == std::end(entries) ? nullptr : entry->text;
}

} // namespace

QString RefusalText(const TFitRefusal& refusal, const QString& decimalSeparator)
{
    const TRefusalText text = TextOf(kRefusalTexts, refusal.kind);
    return text == nullptr ? QString() : text(refusal, TWriter(decimalSeparator));
}

QString WarningText(const TFitWarning& warning, const QString& decimalSeparator)
{
    const TWarningText text = TextOf(kWarningTexts, warning.kind);
    return text == nullptr ? QString() : text(warning, TWriter(decimalSeparator));
}

QString SignFlipText()
{
    return QStringLiteral("電流が電圧とともに下がっていたため、セルから流れ出す向きを正とするデータとして読み、"
                          "符号を反転しました");
}

QString RepeatedVoltagesText(std::size_t voltages)
{
    return QStringLiteral("%1 個の電圧に複数の点があります (すべての点をフィットに使いました)").arg(voltages);
}

QString ClipboardSource()
{
    return QStringLiteral("クリップボードのデータ");
}

QString Sentence(const QString& text)
{
    return text + QStringLiteral("。");
}

QString CannotReadText(const QString& source, const TFitRefusal& refusal, const QString& decimalSeparator)
{
    // A blank sets a file's name (Latin letters, as a rule) apart from the
    // Japanese particle; after Japanese text, as ClipboardSource(), none.
    const bool japaneseEnd = !source.isEmpty() && source.back().unicode() >= 0x3000;
    return source + (japaneseEnd ? QString() : QStringLiteral(" ")) + QStringLiteral("を読み込めませんでした。\n") +
           Sentence(RefusalText(refusal, decimalSeparator));
}

QString CannotFitText(const TFitRefusal& refusal, const QString& decimalSeparator)
{
    return QStringLiteral("測定データにフィットできませんでした。\n") + Sentence(RefusalText(refusal, decimalSeparator));
}

} // namespace fitmessages
