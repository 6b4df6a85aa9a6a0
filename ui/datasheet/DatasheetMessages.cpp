/*
 * Turns the codes and numbers of a datasheet refusal into Japanese text, along with the names of
 * data, conditions and interval ends that the dialog shows. RefusalText picks a pattern by kind
 * and fills it through TWriter, which gives numbers the locale's separator and adds units.
 * CannotSolveText wraps that into the full message. The refusal's members are shared between
 * kinds, so what `value`, `other`, `limit` and `count` mean depends on the case that reads them.
 */
#include "ui/datasheet/DatasheetMessages.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "fit/Datasheet.h"
#include "fit/FittedParameters.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "ui/desktop/LocaleNumber.h"

namespace datasheetmessages {

namespace {

// A steeper dVoc/dT than this, relative to Voc [1/K], belongs to no module
// a datasheet describes (crystalline silicon about −0.3 %/K, thin films
// less steep): such a βVoc was most likely meant in %/K.
constexpr double kSteepestVocSlope = -0.008;

// How the texts write numbers: with the locale's separator.
class TWriter {
public:
    explicit TWriter(const QString& decimalSeparator) : separator_(decimalSeparator) {}

    // Four significant digits, for limits and errors.
    QString Short(double value) const { return localenumber::WithSeparator(ShortText(value), separator_); }
    // The shortest text that reads back to the value, for what was given.
    QString Exact(double value) const { return localenumber::WithSeparator(ShortestNumber(value), separator_); }
    static QString Quoted(const std::string& text) { return QString::fromStdString(PrintableQuoted(text)); }

    // "Imp = 4,5 A"
    QString Named(TDatasheetDatum datum, double value) const
    {
        return DatumName(datum) + QStringLiteral(" = ") + Exact(value) + UnitAfter(datum);
    }
    // βVoc in V/K with its share of Voc in %/K: "-0,1234 V/K (-0,3245 %/K)".
    QString VocSlope(double slope, double Voc) const
    {
        // `slope` is in V/K and Voc must not be zero. A slope of −0.12 V/K at a Voc of 40 V is
        // −0.12 / 40 * 100 = −0.3 %/K.
        return QStringLiteral("%1 V/K (%2 %/K)").arg(Short(slope), Short(slope / Voc * 100));
    }

    // " A", " Ω" or nothing.
    static QString UnitAfter(TDatasheetDatum datum)
    {
        switch (datum) {
        case TDatasheetDatum::Isc:
        case TDatasheetDatum::Imp: return QStringLiteral(" A");
        case TDatasheetDatum::Voc:
        case TDatasheetDatum::Vmp: return QStringLiteral(" V");
        case TDatasheetDatum::S: return QStringLiteral(" cm^2");
        case TDatasheetDatum::T: return QStringLiteral(" K");
        // The ideality factor has no unit, so Named ends after the number.
        case TDatasheetDatum::n: return {};
        case TDatasheetDatum::Rsh: return QStringLiteral(" Ω");
        case TDatasheetDatum::BetaVoc: return QStringLiteral(" V/K");
        case TDatasheetDatum::AlphaIsc: return QStringLiteral(" A/K");
        case TDatasheetDatum::BandGap: return QStringLiteral(" eV");
        case TDatasheetDatum::BandGapSlope: return QStringLiteral(" /K");
        }
        // Reached only by a value that is none of the enumerators; without it such a value would
        // run off the end of the function. The other switches here end the same way.
        return {};
    }

private:
    // A copy, so the writer does not depend on the lifetime of the string it was built from.
    QString separator_;
};

// An error of 0 means no system error is known, and the text stays as it is. strerror answers in
// the C library's local encoding, hence fromLocal8Bit.
QString WithSystemError(const QString& text, int error)
{
    return error == 0 ? text : text + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

QString AtLine(std::size_t line) { return line == 0 ? QString() : QStringLiteral("%1 行目: ").arg(line); }

QString Column(const std::string& column) { return QString::fromStdString(PrintableQuoted(column)); }

// Why n cannot go beyond the end of its interval.
QString BeyondEnd(TIdealityEnd end)
{
    // Explains why a larger n fails, while IdealityEndText tells what holds at the end itself. The
    // two differ most for Unbounded: there the model sets no limit, and a refusal can only point
    // to the largest n the calculation considers.
    switch (end) {
    case TIdealityEnd::SeriesResistanceZero: return QStringLiteral("それより大きい n では Rs が負になります");
    case TIdealityEnd::ShuntInfinite: return QStringLiteral("それより大きい n では Rsh が負になります");
    case TIdealityEnd::Unbounded: return QStringLiteral("計算で考える n の上限で、ダイオードはほとんど直線です");
    }
    return {};
}

} // namespace

// A clause without a closing 。, since the dialog sets it in brackets after the interval.
QString IdealityEndText(TIdealityEnd end)
{
    switch (end) {
    case TIdealityEnd::SeriesResistanceZero: return QStringLiteral("Rs が 0 になります");
    case TIdealityEnd::ShuntInfinite: return QStringLiteral("Rsh が無限大になります");
    case TIdealityEnd::Unbounded: return QStringLiteral("上限はありません");
    }
    return {};
}

// Names what is compared, for the list of errors and for NotReproduced. The fourth condition is
// the slope of the power at Vmp, not the voltage Vmp.
QString ConditionName(TDatasheetCondition condition)
{
    switch (condition) {
    case TDatasheetCondition::ShortCircuit: return QStringLiteral("Isc");
    case TDatasheetCondition::OpenCircuit: return QStringLiteral("Voc");
    case TDatasheetCondition::PeakCurrent: return QStringLiteral("Imp");
    case TDatasheetCondition::PeakPowerSlope: return QStringLiteral("Vmp での dP/dV");
    }
    return {};
}

// The bare name; TWriter::Named adds the value and its unit.
QString DatumName(TDatasheetDatum datum)
{
    switch (datum) {
    case TDatasheetDatum::Isc: return QStringLiteral("Isc");
    case TDatasheetDatum::Voc: return QStringLiteral("Voc");
    case TDatasheetDatum::Imp: return QStringLiteral("Imp");
    case TDatasheetDatum::Vmp: return QStringLiteral("Vmp");
    case TDatasheetDatum::S: return QStringLiteral("S");
    case TDatasheetDatum::T: return QStringLiteral("T");
    case TDatasheetDatum::n: return QStringLiteral("n");
    case TDatasheetDatum::Rsh: return QStringLiteral("Rsh");
    case TDatasheetDatum::BetaVoc: return QStringLiteral("βVoc");
    case TDatasheetDatum::AlphaIsc: return QStringLiteral("αIsc");
    case TDatasheetDatum::BandGap: return QStringLiteral("Eg");
    case TDatasheetDatum::BandGapSlope: return QStringLiteral("dEg/dT");
    }
    return {};
}

// A switch over every kind, a table file's and a datasheet's alike, without
// a default: a kind added to the enumeration without its text here does not
// build.
QString RefusalText(const TDatasheetRefusal& r, const QString& decimalSeparator)
{
    // The cases below return clauses without a final 。, which CannotSolveText adds. A case that
    // needs two sentences puts the 。 between them itself.
    const TWriter w(decimalSeparator);
    switch (r.kind) {
    case TDatasheetRefusalKind::CannotOpen:
        return WithSystemError(QStringLiteral("%1 を開けません").arg(w.Quoted(r.text)), r.error);
    case TDatasheetRefusalKind::CannotRead:
        // An empty name means the table came from standard input, which has no file name to quote.
        return WithSystemError(r.text.empty() ? QStringLiteral("標準入力を読めません")
                                              : QStringLiteral("%1 を読めません").arg(w.Quoted(r.text)),
                               r.error);
    case TDatasheetRefusalKind::IsDirectory:
        return QStringLiteral("%1 はファイルではなくフォルダーです").arg(w.Quoted(r.text));
    case TDatasheetRefusalKind::NotText:
        // Two hexadecimal digits, padded with a zero: byte 7 is written as 0x07.
        return AtLine(r.line) +
               QStringLiteral("文字でないバイト 0x%1 があります。データシートの CSV 表ではないようです")
                   .arg(r.byte, 2, 16, QLatin1Char('0'));
    case TDatasheetRefusalKind::Utf16:
        return QStringLiteral("UTF-16 (%1) のテキストです。UTF-8 で保存し直してください")
            .arg(r.bigEndian ? QStringLiteral("ビッグエンディアン") : QStringLiteral("リトルエンディアン"));
    // In this kind and the next two, `count` is the limit that was passed, not the number found.
    case TDatasheetRefusalKind::LineTooLong:
        return AtLine(r.line) +
               QStringLiteral("%1 バイトを超えています。データシートの表の行ではありません").arg(r.count);
    case TDatasheetRefusalKind::TooManyLines:
        return QStringLiteral("行数が上限の %1 行を超えたため、読み込みを止めました").arg(r.count);
    case TDatasheetRefusalKind::TooManyRows:
        return AtLine(r.line) +
               QStringLiteral("データシートの行が上限の %1 行を超えたため、読み込みを止めました").arg(r.count);
    case TDatasheetRefusalKind::NoHeader:
        return QStringLiteral("見出しの行がありません。最初の行に列の名前 (Isc、Voc、Imp、Vmp、cells と 5 つ目の値) "
                              "が必要です");
    case TDatasheetRefusalKind::MissingColumn:
        return AtLine(r.line) +
               QStringLiteral("見出しに列 %1 がありません (Isc、Voc、Imp、Vmp、cells はどの行にも必要です)")
                   .arg(Column(r.column));
    case TDatasheetRefusalKind::RepeatedColumn:
        return AtLine(r.line) + QStringLiteral("見出しに列 %1 が 2 回あります").arg(Column(r.column));
    case TDatasheetRefusalKind::ColumnUnit:
        return AtLine(r.line) +
               QStringLiteral("見出しの %1 は、列 %2 の読めない単位です").arg(w.Quoted(r.text), Column(r.column));
    case TDatasheetRefusalKind::FieldCount:
        // Here `count` is the number of fields found and `limit` the number of columns in the
        // header.
        return QStringLiteral("項目が %1 個ありますが、見出しの列は %2 個です").arg(r.count).arg(w.Exact(r.limit));
    case TDatasheetRefusalKind::UnclosedQuote: return QStringLiteral("項目の二重引用符が行の中で閉じていません");
    case TDatasheetRefusalKind::MissingValue: return QStringLiteral("%1 が空です").arg(Column(r.column));
    case TDatasheetRefusalKind::NotANumber:
        return QStringLiteral("%1: %2 は数値ではありません").arg(Column(r.column), w.Quoted(r.text));
    case TDatasheetRefusalKind::NumberBeyondRange:
        return QStringLiteral("%1: %2 は浮動小数点数の範囲を超えています").arg(Column(r.column), w.Quoted(r.text));
    case TDatasheetRefusalKind::CellsNotWhole:
        return QStringLiteral("直列セル数 %1 は整数ではありません").arg(w.Quoted(r.text));
    case TDatasheetRefusalKind::CoefficientAlone:
        // The second name is the partner of the one that was given: beta_Voc alone reports
        // alpha_Isc as absent, and any other column reports beta_Voc.
        return QStringLiteral("%1 だけがあり、%2 がありません。2 つの温度係数は一緒に与えてください")
            .arg(Column(r.column), Column(r.column == "beta_Voc" ? "alpha_Isc" : "beta_Voc"));
    case TDatasheetRefusalKind::NoFifthDatum:
        return QStringLiteral("5 つ目の値がありません。温度係数 (βVoc と αIsc)、n、Rsh のいずれかが必要です");
    case TDatasheetRefusalKind::NameTooLong: return QStringLiteral("名前が %1 バイトを超えています").arg(r.count);
    case TDatasheetRefusalKind::NotFinite:
        // Only the name is given, as an infinity or a NaN has no figure to show.
        return QStringLiteral("%1 が有限の数値ではありません").arg(DatumName(r.datum));
    case TDatasheetRefusalKind::NotPositive:
        return QStringLiteral("%1 です。0 より大きい値が必要です").arg(w.Named(r.datum, r.value));
    case TDatasheetRefusalKind::CellsOutOfRange:
        return QStringLiteral("直列セル数 %1 は範囲外です (1 から %2 まで)").arg(r.count).arg(w.Exact(r.limit));
    case TDatasheetRefusalKind::PeakCurrentNotBelowIsc:
        // `value` is Imp and `other` is Isc; in the next case they are Vmp and Voc. Both are
        // written in full, so that a tiny difference between them stays visible.
        return QStringLiteral("%1 が %2 より小さくありません。最大電力点は短絡と開放の間にあります")
            .arg(w.Named(TDatasheetDatum::Imp, r.value), w.Named(TDatasheetDatum::Isc, r.other));
    case TDatasheetRefusalKind::PeakVoltageNotBelowVoc:
        return QStringLiteral("%1 が %2 より小さくありません。最大電力点は短絡と開放の間にあります")
            .arg(w.Named(TDatasheetDatum::Vmp, r.value), w.Named(TDatasheetDatum::Voc, r.other));
    case TDatasheetRefusalKind::PeakCurrentAtMostHalf:
        // `other` is already the half, not Isc itself: for an Isc of 9 A it holds 4.5 and is
        // printed unchanged. The voltage case below does the same with Voc/2.
        return QStringLiteral("%1 が Isc/2 = %2 A より大きくありません。そこに電力の最大を持つモデルの曲線はありません")
            .arg(w.Named(TDatasheetDatum::Imp, r.value), w.Exact(r.other));
    case TDatasheetRefusalKind::PeakVoltageAtMostHalf:
        return QStringLiteral("%1 が Voc/2 = %2 V より大きくありません。そこに電力の最大を持つモデルの曲線はありません")
            .arg(w.Named(TDatasheetDatum::Vmp, r.value), w.Exact(r.other));
    case TDatasheetRefusalKind::IdealityAbove:
        // The given n is repeated exactly, so the user recognises it; the limit is a computed
        // figure and is rounded to four digits.
        return QStringLiteral("n = %1 は、この 4 つの値で解のある n の上限 %2 を超えています (%3)")
            .arg(w.Exact(r.value), w.Short(r.limit), BeyondEnd(r.end));
    case TDatasheetRefusalKind::ShuntAbove:
        return QStringLiteral("Rsh = %1 Ω は、この 4 つの値で解のあるモジュールの Rsh の上限 %2 Ω (n が最大のとき) "
                              "を超えています (%3)")
            .arg(w.Exact(r.value), w.Short(r.limit), BeyondEnd(r.end));
    case TDatasheetRefusalKind::ShuntBelow:
        // `limit` is the resistance of the straight line from the short-circuit point to the
        // maximum power point. With Vmp = 30 V, Isc = 9 A and Imp = 8.5 A that is 30 / (9 − 8.5) =
        // 60 Ω, and Rsh has to be larger.
        return QStringLiteral("Rsh = %1 Ω は、n が 0 に近づくときのモジュールの Rsh %2 Ω (短絡点から最大電力点への"
                              "弦の傾き) より大きくありません")
            .arg(w.Exact(r.value), w.Short(r.limit));
    // `value` and `limit` are slopes in V/K and `other` is Voc, which VocSlope needs to add the
    // share in %/K.
    case TDatasheetRefusalKind::VocSlopeBelow: {
        QString text = QStringLiteral("βVoc = %1 は、この 4 つの値で解のある下限 %2 (n が最大のとき) より小さい値です"
                                      " (%3)")
                           .arg(w.VocSlope(r.value, r.other), w.VocSlope(r.limit, r.other), BeyondEnd(r.end));
        // The field's most common slip, a coefficient in %/K given as V/K:
        // steeper than any module's, and inside the interval read as %/K.
        if (r.value / r.other < kSteepestVocSlope && r.value / 100 * r.other >= r.limit) {
            // For example, −0.35 given as V/K at a Voc of 40 V is −0.00875 of Voc per kelvin,
            // steeper than −0.008. Read as %/K it is −0.35 / 100 * 40 = −0.14 V/K, so with a limit
            // of −0.2 V/K the hint is added. Both tests must pass: a change of unit is not
            // suggested if the result would be refused as well.
            text += QStringLiteral("。%1 %/K と読めば範囲内です。単位を確かめてください").arg(w.Exact(r.value));
        }
        return text;
    }
    case TDatasheetRefusalKind::VocSlopeAbove:
        // The bound is Voc/T: 40 V at 298.15 K gives about 0.134 V/K. A positive βVoc is therefore
        // not refused for its sign alone.
        return QStringLiteral("βVoc = %1 が Voc/T = %2 より小さくありません (n が 0 に近づくときの値です)")
            .arg(w.VocSlope(r.value, r.other), w.VocSlope(r.limit, r.other));
    case TDatasheetRefusalKind::BeyondDoubleRange:
        // For Jo, `value` carries the n that made it too small, and the message speaks of n
        // because that is what the user can change. For other parameters it is the parameter's own
        // value.
        if (r.parameter == TFitted::Jo) {
            return QStringLiteral("n = %1 が小さすぎて、Jo が浮動小数点数で表せる最小の値 (正規化数) を下回ります")
                .arg(w.Exact(r.value));
        }
        return QStringLiteral("%1 = %2 は浮動小数点数の範囲を超えています")
            .arg(QString::fromUtf8(kFittedNames[FittedIndex(r.parameter)].data(),
                                   static_cast<qsizetype>(kFittedNames[FittedIndex(r.parameter)].size())),
                 w.Exact(r.value));
    case TDatasheetRefusalKind::NotReproduced:
        // `value` is the relative error reached. The tolerance comes from the constant rather than
        // from the refusal, so the text follows if the constant changes.
        return QStringLiteral("求めたセルは %1 を相対誤差 %2 でしか再現できません (許容は %3)。"
                              "データシートが倍精度で解ける範囲の端に近すぎます")
            .arg(ConditionName(r.condition), w.Short(r.value), w.Short(kReproductionTolerance));
    }
    return {};
}

// The dialog's ShowRefusal puts this text into its notes. The heading and the reason stand on
// separate lines, and the closing 。 is added here, once for every kind.
QString CannotSolveText(const TDatasheetRefusal& refusal, const QString& decimalSeparator)
{
    return QStringLiteral("データシートからセルの値を求められませんでした。\n") +
           RefusalText(refusal, decimalSeparator) + QStringLiteral("。");
}

} // namespace datasheetmessages
