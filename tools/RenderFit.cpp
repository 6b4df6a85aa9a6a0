// Writes a PNG of a measured I-V curve and the curve lumetta-fit fits to it:
// the points as blue circles, the fitted single-diode curve as a red line,
// 640 × 480 pixels, offscreen.
//   lumetta_render_fit <load|source> <points.csv> <out.png>
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include <QPixmap>

#include "fit/CurveFit.h"
#include "fit/CurveReading.h"
#include "fit/FitError.h"
#include "report/FitDiagnosticText.h"
#include "tools/PictureProgram.h"
#include "ui/chart/Chart.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kCurveSteps = 400; // line segments of the fitted curve

// The axes' ranges: the data's, widened by a tenth of their span each way.
void FitAxesTo(TChart& chart, const TFitResult& result)
{
    double vMin = result.points.front().V, vMax = result.points.back().V;
    double iMin = result.points.front().I, iMax = iMin;
    for (const TCurvePoint& p : result.points) {
        iMin = std::min(iMin, p.I);
        iMax = std::max(iMax, p.I);
    }
    const double vPad = (vMax - vMin) / 10, iPad = (iMax - iMin) / 10;
    chart.BottomAxis().SetMinMax(vMin - vPad, vMax + vPad);
    chart.LeftAxis().SetMinMax(iMin - iPad, iMax + iPad);
}

} // namespace

int main(int argc, char** argv)
{
    const TPictureProgram program(argc, argv);
    if (argc != 4 || (std::string_view(argv[1]) != "load" && std::string_view(argv[1]) != "source"))
        return program.Usage("<load|source> <points.csv> <out.png>");
    const TSignRule sign = std::string_view(argv[1]) == "source" ? TSignRule::Source : TSignRule::Load;
    TCurveRead read = ReadCurveFile(argv[2]);
    if (!read) {
        std::fprintf(stderr, "%s\n", FitRefusalText(read.Error()).c_str());
        return 2;
    }
    TakeCurrents(*read, sign, TFitGiven{}.S);
    TFitResult result;
    try {
        result = FitCurve(std::move(read->points), TFitGiven{});
    } catch (const EFitError& error) {
        std::fprintf(stderr, "%s\n", FitRefusalText(error.Refusal()).c_str());
        return 2;
    }

    TChart chart;
    chart.resize(kWidth, kHeight);
    chart.SetTitle(QStringLiteral("Measured points and the fitted single-diode curve"));
    chart.BottomAxis().SetTitle(QStringLiteral("Voltage [V]"));
    chart.BottomAxis().SetIncrement(0.1);
    chart.LeftAxis().SetTitle(QStringLiteral("Current [A]"));
    FitAxesTo(chart, result);

    const double vFirst = result.points.front().V, vLast = result.points.back().V;
    for (int i = 0; i <= kCurveSteps; ++i) {
        const double V = vFirst + (vLast - vFirst) * i / kCurveSteps;
        chart.Series()->AddXY(V, ModelCurrent(result.parameters, V));
    }
    chart.Series()->SetColor(Qt::red);
    TPointSeries* measured = chart.AddPointSeries();
    for (const TCurvePoint& p : result.points) measured->AddXY(p.V, p.I);

    return TPictureProgram::Save(chart.grab(), argv[3]) ? 0 : 1;
}
