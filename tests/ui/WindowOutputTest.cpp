// The window's saved csv and copied table, byte for byte as recorded before
// the program's sources were last rearranged. Set LUMETTA_RECORD_GOLDEN=1 to
// write the recorded files anew after a change that is meant to change them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <string>

#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"

namespace {

QString GoldenPath(const char* name)
{
    return QDir(QStringLiteral(LUMETTA_UI_GOLDEN_DIR)).filePath(QString::fromLatin1(name));
}

void ExpectRecorded(const char* name, const QByteArray& actual)
{
    QFile file(GoldenPath(name));
    if (qEnvironmentVariableIsSet("LUMETTA_RECORD_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(file.readAll().toStdString(), actual.toStdString()) << name;
}

struct TRecordedRun {
    const char* name;
    const char* jo;
    const char* rs;
    const char* rsh;
};

// The default cell, and one that faults at 0.93 V after 113 points.
constexpr TRecordedRun kRuns[] = {{"default", "1e-13", "10", "50000"}, {"fault", "0", "3500", "1000000"}};

class WindowOutput : public ::testing::TestWithParam<TRecordedRun> {};

TEST_P(WindowOutput, CsvAndTablesAreAsRecorded)
{
    const TRecordedRun& run = GetParam();
    for (const QLocale& locale : {QLocale(QLocale::C), QLocale(QLocale::German, QLocale::Germany)}) {
        const TDefaultLocale chosen(locale);
        TForm1 form;
        const QString separator = form.DecimalSeparator();
        form.Edit2->setText(QString::fromLatin1(run.jo));
        form.Edit4->setText(QString::fromLatin1(run.rs));
        form.Edit5->setText(QString::fromLatin1(run.rsh));
        {
            const TModalProbe closeTheFaultBox([](QWidget*) {});
            form.Button1Click();
        }
        const std::string suffix = separator == QStringLiteral(".") ? "" : "-comma";

        const QByteArray saved = SavedRunCsv(form);
        ASSERT_FALSE(saved.isEmpty());
        ExpectRecorded((std::string(run.name) + suffix + ".csv").c_str(), saved);

        form.CopyRunTable1->trigger();
        ExpectRecorded((std::string(run.name) + suffix + ".tsv").c_str(),
                       QGuiApplication::clipboard()->text().toUtf8());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowOutput, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
