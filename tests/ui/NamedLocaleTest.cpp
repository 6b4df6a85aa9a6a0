// The window under a named locale, set by the suite's environment
// (LUMETTA_TEST_LOCALE) as a user's session sets it: no locale is chosen
// inside the program or the test. Registered once per locale, each run
// expecting what that locale's user sees: under de_DE.UTF-8 the fields, the
// chart's labels and the copied table use the decimal comma; under
// ja_JP.UTF-8, the locale of the program's own users, numbers keep "."; under
// both, Qt's own texts are in the locale's language from the start, the saved
// csv keeps ".", and the design's fonts resolve to their stand-ins, which
// fontconfig names in the locale's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <array>
#include <clocale>
#include <string>
#include <vector>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "report/SweepReport.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"
#include "tests/ui/FontName.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/chart/Chart.h"
#include "ui/desktop/DesignFonts.h"

// The reference rows, which live in the global namespace, by name in test listings.
using charttest::PrintTo;

namespace {

// What a user of one locale sees.
struct TLocaleCase {
    const char* name;   // as the environment names it
    const char* qtName; // QLocale::name()
    char16_t decimal;   // in the fields, the chart and the copied table
    char16_t group;     // in the chart's labels
    const char* undo;   // in the edit menu's first item
    const char* cancel; // a standard button
};

const TLocaleCase kLocales[] = {
    {"de_DE.UTF-8", "de_DE", u',', u'.', "Rückgängig", "Abbrechen"},
    {"ja_JP.UTF-8", "ja_JP", u'.', u',', "元に戻す", "キャンセル"},
};

// The case of the locale this run is under; the first test fails if none.
const TLocaleCase& Session()
{
    for (const TLocaleCase& c : kLocales)
        if (QLocale::system().name() == QLatin1String(c.qtName)) return c;
    return kLocales[0];
}

TEST(NamedLocale, IsTheSessionsLocaleForQtAndTheCLibrary)
{
    const TLocaleCase& c = Session();
    EXPECT_EQ(QLocale::system().name(), c.qtName);
    EXPECT_EQ(QLocale().name(), c.qtName);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), c.name);
}

TEST(NamedLocale, QtsOwnTextsAreInTheLocalesLanguageFromTheStart)
{
    QLineEdit edit(QStringLiteral("0.5"));
    const QStringList texts = EditMenuTexts(edit);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.front().contains(QString::fromUtf8(Session().undo))) << texts.join(u' ').toStdString();
    const QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(Session().cancel));
}

TEST(NamedLocale, DefaultsAndChartLabelsUseTheLocalesSeparators)
{
    const QChar decimal(Session().decimal);
    const TForm1 form;
    EXPECT_EQ(form.DecimalSeparator(), decimal);
    EXPECT_EQ(FieldTexts(InputFields(form)),
              WithSeparator({"0.5", "1e-13", "0.01", "10", "50000", "1", "300"}, decimal));
    const std::vector<TAxisLabel>& left = form.Chart1->Layout().left.labels;
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.front().text, QStringLiteral("0.005").replace(u'.', decimal));
    EXPECT_EQ(left.back().text, QStringLiteral("-0.01").replace(u'.', decimal));
    EXPECT_EQ(form.Chart1->LabelSeparators().group, QChar(Session().group));
}

class NamedLocaleRun : public ::testing::TestWithParam<TReferenceCell> {};

TEST_P(NamedLocaleRun, TypedAndReadWithTheLocalesSeparator)
{
    TForm1 form;
    form.show();
    ExpectReferenceRun(form, GetParam(), QChar(Session().decimal));
}

INSTANTIATE_TEST_SUITE_P(Reference, NamedLocaleRun, ::testing::ValuesIn(kReferenceTable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NamedLocale, TheOtherSeparatorIsRefusedAsTheWindowRefusesIt)
{
    const QString typed = Session().decimal == u',' ? QStringLiteral("0.5") : QStringLiteral("0,5");
    TForm1 form;
    form.show();
    form.Edit1->setText(typed);
    const std::vector<TBox> boxes = PressRun(form);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].exceptionBox);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8("'%1' は浮動小数点数ではありません.").arg(typed));
    EXPECT_EQ(form.Series1->Count(), 0);
}

TEST(NamedLocale, CopiedTableHasTheLocalesSeparatorSavedCsvHasPeriods)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(PressRun(form).empty());
    TSweepRecord record;
    RunSweep(kDefaultCell, record);
    const QString csv = QString::fromStdString(FormatSweepReport(record, TOutputFormat::Csv, true));

    form.CopyRunTable1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(csv).replace(u',', u'\t').replace(u'.', Session().decimal));
    EXPECT_EQ(SavedRunCsv(form), csv.toUtf8());
}

// fontconfig may give the family in the locale's language ("IPA Pゴシック"
// under ja_JP), so the face is told by its file's PostScript name.
TEST(NamedLocale, DesignFontsResolveToTheirStandIns)
{
    const TForm1 form;
    const TAboutBox about;
    EXPECT_EQ(ResolvedFontName(form.Label1->font()), "IPAPGothic");
    EXPECT_EQ(ResolvedFontName(form.Button1->font()), "IPAPGothic");
    EXPECT_EQ(ResolvedFontName(about.font()), "IPAPGothic");
    EXPECT_EQ(ResolvedFontName(designfonts::Font(designfonts::kMincho)), "IPAPMincho");
}

} // namespace
