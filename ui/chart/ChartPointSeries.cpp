#include "ui/chart/ChartPointSeries.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kMinRadiusPx = 1;
constexpr int kMaxRadiusPx = 20;

} // namespace

TPointSeries::TPointSeries(std::function<void()> changed) : TSeriesPoints(std::move(changed), Qt::blue) {}

void TPointSeries::AddXY(double x, double y)
{
    points_.push_back({x, y});
    Changed();
}

void TPointSeries::SetPoints(std::vector<TValuePoint> points)
{
    points_ = std::move(points);
    Changed();
}

void TPointSeries::SetShape(TMarkerShape shape)
{
    shape_ = shape;
    Changed();
}

void TPointSeries::SetRadius(int px)
{
    radius_ = std::clamp(px, kMinRadiusPx, kMaxRadiusPx);
    Changed();
}
