#include "ui/chart/ChartSeries.h"

#include <algorithm>
#include <utility>

TFastLineSeries::TFastLineSeries(std::function<void()> changed) : changed_(std::move(changed)) {}

void TFastLineSeries::Clear()
{
    points_.clear();
    changed_();
}

void TFastLineSeries::AddXY(double x, double y)
{
    // A sweep's voltages only grow, so appending is the common case.
    if (points_.empty() || !(x < points_.back().x)) {
        points_.push_back({x, y});
    } else {
        const auto after = std::find_if(points_.rbegin(), points_.rend(),
                                        [x](const TValuePoint& p) { return !(x < p.x); });
        points_.insert(after.base(), {x, y});
    }
    changed_();
}

void TFastLineSeries::SetColor(const QColor& color)
{
    color_ = color;
    changed_();
}
