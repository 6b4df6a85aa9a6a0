// The window's Japanese texts of the reader's and the fit's diagnostics:
// every kind has one, each says what its data hold, and the boxes put them
// together as the window's other boxes do.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "fit/FitDiagnostics.h"
#include "tests/support/RowName.h"
#include "ui/measured/FitMessages.h"

namespace {

using charttest::PrintTo;

// The decimal separators handed to the message functions. A value of 0.5 has to read "0.5" with
// the first and "0,5" with the second, so rows using the comma show that a number goes through the
// separator passed in.
const QString kPoint = QStringLiteral(".");
const QString kComma = QStringLiteral(",");

// True as soon as one character is kana or a kanji. Units, symbols and parameter names in Latin
// letters don't count, so a text made only of those fails.
bool HasJapanese(const QString& text)
{
    // The first range spans the adjoining hiragana and katakana blocks, the second the CJK unified
    // ideographs.
    return text.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
}

// Every kind of `kinds` (the lists kept beside the enumerations, which a new
// kind joins) has a Japanese text of its own, which the box or list ends.
template <typename TDiagnostic, typename TKinds, typename TText>
void ExpectOwnJapaneseTexts(const TKinds& kinds, TText text)
{
    // Collected over all kinds so that the duplicate check after the loop can compare each text
    // with the others.
    QStringList texts;
    for (const auto kind : kinds) {
        const QString written = text(TDiagnostic{kind}, kPoint);
        // The number is the enumerator's value, which identifies the kind in a failure message.
        const std::string name = "kind " + std::to_string(static_cast<int>(kind));
        EXPECT_TRUE(HasJapanese(written)) << name << ": " << written.toStdString();
        // The box functions add the closing mark themselves; a text that brought its own would end
        // in two. Marks between sentences inside a text are fine.
        EXPECT_FALSE(written.endsWith(u'。')) << name << ": the box ends it";
        texts << written;
    }
    // removeDuplicates returns how many entries it dropped, so 0 means no two kinds share a text.
    // It edits the list in place, so a failure prints each distinct text once.
    EXPECT_EQ(texts.removeDuplicates(), 0) << texts.join(u'\n').toStdString();
}

// A new refusal kind is checked here only once it is in kFitRefusalKinds.
TEST(FitMessages, EveryRefusalKindHasItsOwnJapaneseText)
{
    ExpectOwnJapaneseTexts<TFitRefusal>(kFitRefusalKinds, fitmessages::RefusalText);
}

TEST(FitMessages, EveryWarningKindHasItsOwnJapaneseText)
{
    ExpectOwnJapaneseTexts<TFitWarning>(kFitWarningKinds, fitmessages::WarningText);
}

// ---- What each text says -----------------------------------------------------

struct TRefusalRow {
    // Becomes the test's name suffix, so it must be unique among the rows and hold only characters
    // GoogleTest accepts in a name.
    const char* name;
    TFitRefusal refusal;
    QString separator;
    // The whole expected text, compared exactly, without the closing mark that the box adds.
    QString text;
};

TFitRefusal Refusal(TFitRefusalKind kind, std::size_t line = 0, std::string text = {})
{
    return {.kind = kind, .line = line, .text = std::move(text)};
}

// Applies `set` to its own copy and returns it, so a row can fill in further fields within a
// single expression of the initializer list.
template <typename TSet>
TFitRefusal With(TFitRefusal refusal, TSet set)
{
    set(refusal);
    return refusal;
}

std::vector<TRefusalRow> RefusalRows()
{
    // Rows sharing a kind cover the branches its data select: ENOENT and EACCES have wording of
    // their own while ENOTDIR falls back to the system's message, an unknown unit is a voltage for
    // count 1 and a current for count 2, and too few points reads differently for 0 and 3.
    // Expected system messages come from strerror, so the rows don't depend on its wording.
    // Measured values are rounded, -0.0049876 to -0,004988, but quoted input stays as typed:
    // '0,003' keeps its comma under the point separator.
    return {
        {"MissingFile", With(Refusal(TFitRefusalKind::CannotOpen, 0, "a.csv"), [](auto& r) { r.error = ENOENT; }),
         kPoint, QStringLiteral("ファイルが見つかりません")},
        {"NoPermission", With(Refusal(TFitRefusalKind::CannotOpen, 0, "a.csv"), [](auto& r) { r.error = EACCES; }),
         kPoint, QStringLiteral("ファイルを読む権限がありません")},
        {"OtherOpenError", With(Refusal(TFitRefusalKind::CannotOpen, 0, "a.csv"), [](auto& r) { r.error = ENOTDIR; }),
         kPoint, QStringLiteral("ファイルを開けません (%1)").arg(QString::fromLocal8Bit(std::strerror(ENOTDIR)))},
        {"ReadError", With(Refusal(TFitRefusalKind::CannotRead, 0, "a.csv"), [](auto& r) { r.error = EIO; }), kPoint,
         QStringLiteral("読み込みの途中でエラーが起きました (%1)").arg(QString::fromLocal8Bit(std::strerror(EIO)))},
        {"Directory", Refusal(TFitRefusalKind::IsDirectory, 0, "curves"), kPoint,
         QStringLiteral("ファイルではなくフォルダーです")},
        {"NotText", With(Refusal(TFitRefusalKind::NotText, 1), [](auto& r) { r.byte = 0x1a; }), kPoint,
         QStringLiteral("1 行目に文字でないバイト 0x1a があります。数値の表ではないようです")},
        {"Utf16BigEndian", With(Refusal(TFitRefusalKind::Utf16), [](auto& r) { r.bigEndian = true; }), kPoint,
         QStringLiteral("UTF-16 (ビッグエンディアン) のテキストです。UTF-8 で保存し直してください")},
        {"LineTooLong", With(Refusal(TFitRefusalKind::LineTooLong, 1), [](auto& r) { r.limit = 4096; }), kPoint,
         QStringLiteral("1 行目が 4096 バイトを超えています。電圧と電流の 2 つの数値の行ではありません")},
        {"TooManyPoints", With(Refusal(TFitRefusalKind::TooManyPoints, 10000002), [](auto& r) { r.limit = 10000000; }),
         kPoint, QStringLiteral("10000002 行目: 点の数が上限の 10000000 点を超えたため、読み込みを止めました")},
        {"FieldCount", With(Refusal(TFitRefusalKind::FieldCount, 7), [](auto& r) { r.count = 3; }), kPoint,
         QStringLiteral("7 行目: 電圧と電流の 2 つの数値が必要ですが、項目が 3 個あります")},
        {"NotANumberQuotedPrintably", Refusal(TFitRefusalKind::NotANumber, 3, "a\x01<b>"), kPoint,
         QStringLiteral("3 行目: 'a\\x01<b>' は数値ではありません")},
        {"NotFinite", Refusal(TFitRefusalKind::NotFinite, 2, "NaN"), kPoint,
         QStringLiteral("2 行目: 'NaN' は有限の数値ではありません")},
        {"UnknownVoltageUnit", With(Refusal(TFitRefusalKind::UnknownUnit, 1, "nV"), [](auto& r) { r.count = 1; }),
         kPoint, QStringLiteral("1 行目: 電圧の単位 'nV' がわかりません。V、mV、µV、kV のいずれかで書いてください")},
        {"UnknownCurrentUnit", With(Refusal(TFitRefusalKind::UnknownUnit, 1, "MA"), [](auto& r) { r.count = 2; }),
         kPoint,
         QStringLiteral("1 行目: 電流の単位 'MA' がわかりません。A、mA、µA、nA、pA、kA のいずれか、"
                        "またはそれらの cm^2 か m^2 あたりの電流密度で書いてください")},
        {"AmbiguousComma", Refusal(TFitRefusalKind::AmbiguousComma, 2, "0,5,0,003"), kComma,
         QStringLiteral("2 行目: '0,5,0,003' のカンマが小数点なのか列の区切りなのか決められません。"
                        "列はセミコロンかタブで区切ってください")},
        {"MixedDecimalMarks", Refusal(TFitRefusalKind::MixedDecimalMarks, 9, "0,003"), kPoint,
         QStringLiteral(
             "9 行目: '0,003' の小数点が前の数値と違います。ファイルの中では小数点をどちらかにそろえてください")},
        {"NoPoints", Refusal(TFitRefusalKind::TooFewPoints), kPoint, QStringLiteral("点がひとつもありません")},
        {"ThreePoints", With(Refusal(TFitRefusalKind::TooFewPoints), [](auto& r) { r.count = 3, r.limit = 6; }), kPoint,
         QStringLiteral("点が 3 個しかありません。5 つのパラメータのフィットには 6 点以上必要です")},
        {"SameVoltageWithAComma", With(Refusal(TFitRefusalKind::SameVoltage), [](auto& r) { r.value = 0.5; }), kComma,
         QStringLiteral("すべての点が同じ電圧 0,5 V です。電圧の異なる点が必要です")},
        {"LitWithoutGenerating",
         With(Refusal(TFitRefusalKind::LitWithoutGenerating), [](auto& r) { r.value = -0.0049876; }), kComma,
         QStringLiteral("V > 0 かつ I < 0 の点がないのに、0 V での電流が -0,004988 A です。光を当てた曲線には"
                        "発電している部分が必要です (暗状態の曲線は 0 A を通ります)")},
        {"AtTheWorkLimit",
         With(Refusal(TFitRefusalKind::NotConverged), [](auto& r) { r.atLimit = true, r.limit = 500, r.count = 41; }),
         kPoint,
         QStringLiteral(
             "計算量の上限 (1 点あたりモデルの評価 500 回) までにフィットが収束しませんでした (反復 41 回)")},
    };
}

class FitRefusalText : public testing::TestWithParam<TRefusalRow> {};

// Compares the full string, so any change of wording in the messages has to be made in the row as
// well.
TEST_P(FitRefusalText, SaysWhatItsDataHold)
{
    const TRefusalRow& row = GetParam();
    EXPECT_EQ(fitmessages::RefusalText(row.refusal, row.separator), row.text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FitRefusalText, testing::ValuesIn(RefusalRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no separator field, unlike the refusal rows, because the test passes the comma for every
// warning.
struct TWarningRow {
    const char* name;
    TFitWarning warning;
    QString text;
};

// Starts from a warning with only its kind set and lets `set` add the data. A kind without data,
// such as DarkCurve, passes a lambda that does nothing.
template <typename TSet>
TFitWarning Warning(TFitWarningKind kind, TSet set)
{
    TFitWarning warning{kind};
    set(warning);
    return warning;
}

std::vector<TWarningRow> WarningRows()
{
    // Bounds are shortened to four significant digits, 16170.3 to 1,617e+04, but n just below 1
    // keeps all its digits: 0.99999971 rounded to four would read as 1 and contradict the message.
    // The two rows outside the range differ in their advice: n = 52.375 lies above 2 and gets the
    // hint about cells in series, n = 0.75 lies below 1 and does not.
    return {
        {"RshOpen",
         Warning(TFitWarningKind::ReciprocalOpen, [](auto& w) { w.parameter = TFitted::Rsh, w.low = 16170.3; }),
         QStringLiteral("Rsh はデータから決まりません (1/Rsh が 0 と区別できません)。95 % で Rsh > 1,617e+04 Ω です")},
        {"JoOpen",
         Warning(TFitWarningKind::IntervalOpen,
                 [](auto& w) { w.parameter = TFitted::Jo, w.low = 2.5e-15, w.high = 3.25e-11; }),
         QStringLiteral("Jo はデータから決まりません (95 % 区間が 2,5e-15 から 3,25e-11 A/cm^2 まで広がっています)。"
                        "Jo < 3,25e-11 A/cm^2 です")},
        {"NJustBelowOne",
         Warning(TFitWarningKind::IdealityNearRange,
                 [](auto& w) { w.parameter = TFitted::n, w.value = 0.99999971, w.end = 1; }),
         QStringLiteral("n = 0,99999971 は 1 から 2 の範囲外のため、このままでは実行できません。1 が 95 % 区間内"
                        " (または 1e-6 以内) にあるので、n = 1 としても差はわずかです")},
        {"NOfAModule",
         Warning(TFitWarningKind::IdealityOutsideRange,
                 [](auto& w) { w.parameter = TFitted::n, w.value = 52.375, w.low = 51.64, w.high = 53.11; }),
         QStringLiteral(
             "n = 52,375 は 1 から 2 の範囲外のため、実行できません (95 %: 51,64 から 53,11)。"
             "セルを直列につないだモジュールの曲線なら、lumetta-fit --cells でセル 1 個の値を求めてください")},
        {"NBelowOne",
         Warning(TFitWarningKind::IdealityOutsideRange,
                 [](auto& w) { w.parameter = TFitted::n, w.value = 0.75, w.low = 0.7, w.high = 0.8; }),
         QStringLiteral("n = 0,75 は 1 から 2 の範囲外のため、実行できません (95 %: 0,7 から 0,8)")},
        {"ResidualRuns", Warning(TFitWarningKind::ResidualRuns, [](auto& w) { w.runs = 4, w.expectedRuns = 31; }),
         QStringLiteral(
             "残差が長い区間で同じ符号のままです (符号の連が 4 個、期待値は約 31 個)。単一ダイオードモデルでは"
             "この曲線を表せないため (折れ曲がり、2 つ目のダイオード、障壁など)、値と区間は信頼できません")},
        {"Dark", Warning(TFitWarningKind::DarkCurve, [](auto&) {}),
         QStringLiteral("V > 0 かつ I < 0 の点がないため、暗状態の曲線として Jph を 0 に固定してフィットしました")},
    };
}

class FitWarningText : public testing::TestWithParam<TWarningRow> {};

// With the comma, a number formatted without regard to the separator would show a point and fail
// the comparison.
TEST_P(FitWarningText, SaysWhatItsDataHoldWithTheLocalesSeparator)
{
    const TWarningRow& row = GetParam();
    EXPECT_EQ(fitmessages::WarningText(row.warning, kComma), row.text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FitWarningText, testing::ValuesIn(WarningRows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitMessages, BoxesNameTheFileOrTheClipboardAndEndEverySentence)
{
    // Fields not named here keep their defaults; the path shown in the box comes from the separate
    // source argument, not from the refusal.
    const TFitRefusal missing{.kind = TFitRefusalKind::CannotOpen, .error = ENOENT};
    EXPECT_EQ(fitmessages::CannotReadText(QStringLiteral("/tmp/rig 1.csv"), missing, kPoint),
              QStringLiteral("/tmp/rig 1.csv を読み込めませんでした。\nファイルが見つかりません。"));
    // The clipboard's name takes the place of a path in the same sentence. The count is left at
    // its default, which gives the text for no points at all.
    EXPECT_EQ(
        fitmessages::CannotReadText(fitmessages::ClipboardSource(), TFitRefusal(TFitRefusalKind::TooFewPoints), kPoint),
        QStringLiteral("クリップボードのデータを読み込めませんでした。\n点がひとつもありません。"));
    // This text already holds two sentences, so the box must add just the last closing mark and
    // leave the inner one alone.
    const TFitRefusal oneVoltage{.kind = TFitRefusalKind::SameVoltage, .value = 0.25};
    EXPECT_EQ(fitmessages::CannotFitText(oneVoltage, kComma),
              QStringLiteral("測定データにフィットできませんでした。\nすべての点が同じ電圧 0,25 V です。"
                             "電圧の異なる点が必要です。"));
    // The remaining texts are notes rather than boxes, and the two compared in full carry no
    // closing mark.
    EXPECT_EQ(fitmessages::RepeatedVoltagesText(14),
              QStringLiteral("14 個の電圧に複数の点があります (すべての点をフィットに使いました)"));
    // Checks only the key phrase, so the rest of the sentence may change freely.
    EXPECT_TRUE(fitmessages::SignFlipText().contains(QStringLiteral("符号を反転")));
    // The unit is shown exactly as passed, while the area follows the separator: 0.25 becomes
    // 0,25.
    EXPECT_EQ(fitmessages::DensityText("mA/cm^2", 0.25, kComma),
              QStringLiteral("電流の列は電流密度 (mA/cm^2) のため、面積 S = 0,25 cm^2 を掛けて電流として読みました"));
}

} // namespace
