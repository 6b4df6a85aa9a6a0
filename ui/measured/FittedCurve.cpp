/*
 * Samples the exact model of a fitted cell across the measured voltage range and draws it as a
 * dashed line on the chart. The voltages are chosen first, the currents are computed for the whole
 * set in one call, and the pairs are then added to the line series. The cell drawn last is kept,
 * so that its key points can be worked out on request.
 */
#include "ui/measured/FittedCurve.h"

#include <QColor>
#include <QString>
#include <algorithm>
#include <cmath>

#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "ui/chart/Chart.h"

namespace {

// Smooth at any zoom the chart's 400 px allow, and 0.1 ms of the exact model.
constexpr int kCurvePoints = 1001;

const QColor kFittedGreen(0, 128, 0);
constexpr int kFittedLinePx = 2;

} // namespace

std::vector<double> FittedCurveVoltages(const TCellParameters& cell, int cells, double lowestV, double highestV,
                                        int count)
{
    double low = std::min(lowestV, 0.0), high = std::max(highestV, 0.0);
    // Points from 0.1 to 0.6 V give low 0 and high 0.6; a higher Voc raises high, but to 0.6 + 0.5
    // = 1.1 V at most.
    if (const std::optional<double> voc = ExactKeyPoints(cell, cells).Voc)
        high = std::max(high, std::min(*voc, highestV + (highestV - lowestV)));
    std::vector<double> voltages;
    // A NaN voltage passes through min and max and ends here; count < 2 would divide by zero
    // below.
    if (!std::isfinite(low) || !std::isfinite(high) || count < 2) return voltages;
    voltages.reserve(static_cast<std::size_t>(count));
    // lerp returns exactly low at 0 and exactly high at 1.
    for (int i = 0; i < count; ++i) voltages.push_back(std::lerp(low, high, static_cast<double>(i) / (count - 1)));
    return voltages;
}

std::vector<TValuePoint> FittedCurvePoints(const TCellParameters& cell, int cells, double lowestV, double highestV)
{
    const std::vector<double> voltages = FittedCurveVoltages(cell, cells, lowestV, highestV, kCurvePoints);
    std::vector<double> currents(voltages.size());
    ExactCurve(cell, cells, voltages, currents);
    std::vector<TValuePoint> points;
    points.reserve(voltages.size());
    for (std::size_t i = 0; i < voltages.size(); ++i) points.push_back({voltages[i], currents[i]});
    return points;
}

// Under the Run's red line: after 入力欄に反映 both show the same model, and
// the Run's curve, as designed, stays whole.
TFittedCurve::TFittedCurve(TChart& chart) : line_(chart.AddLineSeries(TChart::TLineLayer::BelowFirst))
{
    line_->SetName(QStringLiteral("フィット曲線"));
    line_->SetColor(kFittedGreen);
    line_->SetLineStyle(Qt::DashLine);
    line_->SetLineWidth(kFittedLinePx);
}

void TFittedCurve::Show(const TCellParameters& cell, int cells, double lowestV, double highestV)
{
    line_->Clear();
    cell_ = cell;
    cells_ = cells;
    for (const TValuePoint& p : FittedCurvePoints(cell, cells, lowestV, highestV)) line_->AddXY(p.x, p.y);
}

std::optional<TKeyPoints> TFittedCurve::KeyPoints() const
{
    // cell_ outlives Clear(), so the line's point count decides, not the stored cell.
    if (!Shown()) return std::nullopt;
    return ExactKeyPoints(cell_, cells_);
}

void TFittedCurve::Clear() { line_->Clear(); }

bool TFittedCurve::Shown() const { return line_->Count() > 0; }
