// Hostile measured curves through the window's reader, as a user brings them
// in (the open dialog, the clipboard, a drop): each ends with its Japanese box
// naming the file or the clipboard, the chart and the fields left as they
// were, or, where the reader takes the input, with the curve shown. The huge
// files are written once for the whole program.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fit/CurveText.h"
#include "tests/ui/measured/MeasuredTestSupport.h"

namespace {

// The open dialog takes only files that exist and goes into a folder rather
// than choosing it: a missing file or a folder comes by the command line.
enum class TWay { Open, Paste, Drop, CommandLine };

QString SourceFile(const char* path)
{
    return QDir::cleanPath(QStringLiteral(LUMETTA_SOURCE_DIR "/") + QString::fromLatin1(path));
}

// The scratch folder and its files, made at the first use.
class THostileFiles {
public:
    static THostileFiles& Get()
    {
        static THostileFiles files;
        return files;
    }

    QString Folder() const { return folder_.path(); }
    QString Path(const char* name) const { return QDir(folder_.path()).filePath(QString::fromLatin1(name)); }

    // The file `name` with `contents`, written once.
    QString Small(const char* name, const QByteArray& contents) const
    {
        const QString path = Path(name);
        if (!QFile::exists(path)) Write(path, [&contents](QFile& file) { file.write(contents); });
        return path;
    }

    // 10^7 lines of points, the most the reader takes: 100 voltages of the
    // default cell's curve, over and over.
    QString TenMillionLines() const
    {
        const QString path = Path("ten-million-lines.csv");
        if (QFile::exists(path)) return path;
        QByteArray block;
        for (int i = 0; i < 100; ++i) block += QByteArray::number(-0.2 + 0.009 * i, 'g', 6) + ",-0.004\n";
        Write(path, [&block](QFile& file) {
            for (std::size_t n = 0; n < kCurvePointLimit / 100; ++n) file.write(block);
        });
        return path;
    }

    // One line of 100 MB of digits, without a line end.
    QString HundredMegabyteLine() const
    {
        const QString path = Path("one-line.csv");
        if (QFile::exists(path)) return path;
        const QByteArray megabyte(1 << 20, '1');
        Write(path, [&megabyte](QFile& file) {
            for (int i = 0; i < 100; ++i) file.write(megabyte);
        });
        return path;
    }

private:
    template <typename TFill>
    static void Write(const QString& path, TFill fill)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        fill(file);
    }

    QTemporaryDir folder_;
};

const QByteArray kUtf16Body = QByteArray("0\0,\0-\0"
                                         "0\0.\0"
                                         "0\0"
                                         "0\0"
                                         "5\0\n\0",
                                         18);

struct THostileRow {
    const char* name;
    TWay way;
    QString (*input)(); // a path, or the clipboard's text
    // The box's reason after "… を読み込めませんでした。\n"; empty when the curve is shown.
    QString reason;
    int shown = 0; // the points shown when the reader takes the input
};

const QString kNotTextZero = QStringLiteral("1 行目に文字でないバイト 0x00 があります。数値の表ではないようです。");
const QString kUtf16 = QStringLiteral("UTF-16 (リトルエンディアン) のテキストです。UTF-8 で保存し直してください。");
const QString kLongLine =
    QStringLiteral("1 行目が 4096 バイトを超えています。電圧と電流の 2 つの数値の行ではありません。");
const QString kMissing = QStringLiteral("ファイルが見つかりません。");
const QString kFolder = QStringLiteral("ファイルではなくフォルダーです。");

QString EdgesOfDouble() { return QStringLiteral("V,I\n0,1e308\n0.1,-1e308\n0.2,4.9e-324\n0.3,-0\n-0,0.001\n"); }

QString OneVoltage() { return QStringLiteral("0.5\t-0.004\n0.5\t-0.003\n0.5\t-0.002\n"); }

QString CrlfWithoutFinalNewline() { return QStringLiteral("V,I\r\n0,-0.005\r\n0.3,-0.004\r\n0.6,0.001"); }

QString NulInANumber()
{
    return QString::fromUtf8(QByteArray("0.1\0"
                                        "5,-0.005\n",
                                        11));
}

std::vector<THostileRow> Rows()
{
    return {
        {"OpenDevZero", TWay::Open, [] { return QStringLiteral("/dev/zero"); }, kNotTextZero},
        {"OpenHundredMegabyteLine", TWay::Open, [] { return THostileFiles::Get().HundredMegabyteLine(); }, kLongLine},
        {"DropHundredMegabyteLine", TWay::Drop, [] { return THostileFiles::Get().HundredMegabyteLine(); }, kLongLine},
        {"OpenUtf16WithBom", TWay::Open,
         [] { return THostileFiles::Get().Small("bom.csv", QByteArray("\xff\xfe", 2) + kUtf16Body); }, kUtf16},
        {"OpenUtf16WithoutBom", TWay::Open, [] { return THostileFiles::Get().Small("no-bom.csv", kUtf16Body); },
         kUtf16},
        {"OpenPng", TWay::Open, [] { return SourceFile("docs/main-window.png"); },
         QStringLiteral("2 行目に文字でないバイト 0x1a があります。数値の表ではないようです。")},
        {"OpenNulInANumber", TWay::Open, [] { return THostileFiles::Get().Small("nul.csv", NulInANumber().toUtf8()); },
         kNotTextZero},
        {"PasteNulInANumber", TWay::Paste, NulInANumber, kNotTextZero},
        {"CommandLineDirectory", TWay::CommandLine, [] { return THostileFiles::Get().Folder(); }, kFolder},
        {"DropDirectory", TWay::Drop, [] { return SourceFile("docs"); }, kFolder},
        {"CommandLineMissingFile", TWay::CommandLine, [] { return THostileFiles::Get().Path("missing.csv"); },
         kMissing},
        // Opening succeeds, every read fails (EIO), whoever runs the test.
        {"OpenUnreadable", TWay::Open, [] { return QStringLiteral("/proc/self/mem"); },
         QStringLiteral("読み込みの途中でエラーが起きました (%1)。").arg(QString::fromLocal8Bit(std::strerror(EIO)))},
        {"OpenEdgesOfDouble",
         TWay::Open,
         [] { return THostileFiles::Get().Small("edges.csv", EdgesOfDouble().toUtf8()); },
         {},
         5},
        {"PasteEdgesOfDouble", TWay::Paste, EdgesOfDouble, {}, 5},
        {"OpenOneVoltage",
         TWay::Open,
         [] { return THostileFiles::Get().Small("one-voltage.csv", OneVoltage().toUtf8()); },
         {},
         3},
        {"PasteOneVoltage", TWay::Paste, OneVoltage, {}, 3},
        {"OpenCrlfWithoutFinalNewline",
         TWay::Open,
         [] { return THostileFiles::Get().Small("crlf.csv", CrlfWithoutFinalNewline().toUtf8()); },
         {},
         3},
        {"PasteCrlfWithoutFinalNewline", TWay::Paste, CrlfWithoutFinalNewline, {}, 3},
    };
}

// What a refused curve must leave as it was.
struct TWindowState {
    QImage chart;
    std::array<QString, 7> inputs, results;
    QString toolTip;
    int points;

    explicit TWindowState(TForm1& form)
        : chart(ChartPicture(form)), inputs(FieldTexts(InputFields(form))), results(FieldTexts(ResultFields(form))),
          toolTip(form.Chart1->toolTip()), points(form.MeasuredCurve().Count())
    {
    }
};

class HostileCurve : public ::testing::TestWithParam<THostileRow> {};

TEST_P(HostileCurve, EndsWithItsBoxAndChangesNothingOrIsShown)
{
    const THostileRow& row = GetParam();
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Button1Click();
    PasteThroughMenu(form, QStringLiteral("0\t-0.005\n0.3\t-0.004\n0.6\t0.001\n"));
    const TWindowState before(form);

    const QString input = row.input();
    TBoxReader boxes;
    switch (row.way) {
    case TWay::Open: OpenThroughMenu(form, input); break;
    case TWay::Paste: PasteThroughMenu(form, input); break;
    case TWay::Drop: DropFile(form, form.Chart1, input); break;
    case TWay::CommandLine: form.OpenArguments({QStringLiteral("lumetta"), input}); break;
    }
    ASSERT_TRUE(WaitForTheWindow(form));

    if (row.reason.isEmpty()) {
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text.toStdString();
        EXPECT_EQ(form.MeasuredCurve().Count(), row.shown);
        EXPECT_EQ(FieldTexts(InputFields(form)), before.inputs);
        return;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const QString source = row.way == TWay::Paste ? QStringLiteral("クリップボードのデータ")
                                                  : QDir::toNativeSeparators(input) + QStringLiteral(" ");
    EXPECT_EQ(boxes.Boxes()[0].text, source + QStringLiteral("を読み込めませんでした。\n") + row.reason);
    const TWindowState after(form);
    EXPECT_EQ(after.chart, before.chart);
    EXPECT_EQ(after.inputs, before.inputs);
    EXPECT_EQ(after.results, before.results);
    EXPECT_EQ(after.toolTip, before.toolTip);
    EXPECT_EQ(after.points, before.points);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileCurve, testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that vanishes between its drop and its reading: the box says so.
TEST(HostileCurveDrop, AFileThatVanishesAfterItsDropGetsItsBox)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("vanishing.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0,-0.005\n0.3,-0.004\n0.6,0.001\n");
    file.close();

    TBoxReader boxes;
    // Removed once dropped, before the event loop opens it.
    DropFile(form, form.Chart1, path, [&path] { ASSERT_TRUE(QFile::remove(path)); });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              QDir::toNativeSeparators(path) + QStringLiteral(" を読み込めませんでした。\n") + kMissing);
    EXPECT_EQ(form.MeasuredCurve().Count(), 0);
}

// Ten million lines, the most the reader takes, are shown; the window works
// while they are read.
TEST(HostileCurveOpen, TheWindowRunsWhileTenMillionLinesAreRead)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.OpenArguments({QStringLiteral("lumetta"), THostileFiles::Get().TenMillionLines()});
    ASSERT_TRUE(form.MeasuredCurve().Reading());
    form.Button1Click();
    EXPECT_EQ(form.Series1->Count(), 99) << "Run meanwhile";
    ASSERT_TRUE(WaitForTheWindow(form));
    EXPECT_EQ(form.MeasuredCurve().Count(), static_cast<int>(kCurvePointLimit));
    EXPECT_EQ(form.Series1->Count(), 99);
}

// A named pipe that nobody writes to blocks its open for good. The window
// reads the next file meanwhile and closes without waiting for it.
TEST(HostileCurveOpen, APipeWithoutAWriterHoldsNeitherTheNextFileNorTheClosing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray pipe = QFile::encodeName(QDir(folder.path()).filePath(QStringLiteral("pipe")));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0) << std::strerror(errno);
    {
        TForm1 form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.OpenArguments({QStringLiteral("lumetta"), QFile::decodeName(pipe)});
        ASSERT_TRUE(form.MeasuredCurve().Reading());
        form.OpenArguments({QStringLiteral("lumetta"), SourceFile("docs/fit-example.csv")});
        ASSERT_TRUE(WaitForTheWindow(form));
        EXPECT_EQ(form.MeasuredCurve().Count(), 60);
        form.OpenArguments({QStringLiteral("lumetta"), QFile::decodeName(pipe)});
        ASSERT_TRUE(form.MeasuredCurve().Reading());
    }
    // What the application waits for as it ends: the shared thread pool.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(0));
    // The window is gone. A writer that comes and goes wakes every read
    // waiting in its open, to end unheard.
    const int writer = open(pipe.constData(), O_WRONLY);
    ASSERT_GE(writer, 0) << std::strerror(errno);
    close(writer);
}

} // namespace
