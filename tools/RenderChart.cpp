// Writes a PNG of the chart as the main window shows it after a Run with the
// default inputs: 400 × 321 pixels, offscreen. Options show it otherwise:
//   lumetta_render_chart [--size=WxH] [--comma] [--view=VMIN:VMAX:IMIN:IMAX | --curve=NAME] <out.png>
// --size      the chart's size in pixels
// --comma     labels with "," as the decimal separator and "." between groups
// --view      the default Run in that view [V, A], as a zoom or a pan leaves it
// --curve     one of the example curves (Opv20uA, Cell19mA, Cell076A, Wafer10A,
//             Module36Cells22V1A, DarkCurve) as measured points, framed by 全体を表示
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "tests/support/DefaultRunChart.h"
#include "tests/support/ExampleCurves.h"
#include "tools/PictureProgram.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

constexpr const char* kUsage = "[--size=WxH] [--comma] [--view=VMIN:VMAX:IMIN:IMAX | --curve=NAME] <out.png>";

std::optional<QSize> ParseSize(const QString& text)
{
    const QStringList parts = text.split(u'x');
    bool okW = false, okH = false;
    if (parts.size() != 2) return std::nullopt;
    const int w = parts[0].toInt(&okW), h = parts[1].toInt(&okH);
    if (!okW || !okH || w < 1 || h < 1) return std::nullopt;
    return QSize(w, h);
}

std::optional<TValueBox> ParseView(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 4) return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return TValueBox{v[0], v[1], v[2], v[3]};
}

const TExampleCurve* FindCurve(const QString& name)
{
    for (const TExampleCurve& curve : ExampleCurves())
        if (name == QLatin1String(curve.name)) return &curve;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const TPictureProgram program(argc, argv);
    QSize size(400, 321);
    bool comma = false;
    std::optional<TValueBox> view;
    const TExampleCurve* curve = nullptr;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--size="))) {
            const std::optional<QSize> parsed = ParseSize(arg.mid(7));
            if (!parsed) return program.Usage(kUsage);
            size = *parsed;
        } else if (arg == QLatin1String("--comma")) {
            comma = true;
        } else if (arg.startsWith(QLatin1String("--view="))) {
            view = ParseView(arg.mid(7));
            if (!view) return program.Usage(kUsage);
        } else if (arg.startsWith(QLatin1String("--curve="))) {
            curve = FindCurve(arg.mid(8));
            if (!curve) {
                std::fprintf(stderr, "no example curve %s\n", argv[i] + 8);
                return 2;
            }
        } else if (!arg.startsWith(QLatin1String("--")) && !out) {
            out = argv[i];
        } else {
            return program.Usage(kUsage);
        }
    }
    if (!out || (view && curve)) return program.Usage(kUsage);

    TChart chart;
    if (curve) {
        chart.resize(size);
        ApplyMainChartDesign(chart);
    } else {
        MakeDefaultRunChart(chart);
        chart.resize(size);
    }
    if (comma) chart.SetLabelSeparators({QStringLiteral(","), QStringLiteral(".")});
    if (view) chart.ZoomTo(*view);
    if (curve) FrameExampleCurve(chart, *curve);
    return TPictureProgram::Save(chart.grab(), out) ? 0 : 1;
}
