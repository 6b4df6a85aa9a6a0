/*
 * Keeps a line's points sorted by X as they arrive, and asks for a redraw after each change.
 */
#include "ui/chart/ChartSeries.h"

#include <algorithm>
#include <utility>

TFastLineSeries::TFastLineSeries(std::function<void()> changed) : TSeriesPoints(std::move(changed), Qt::red) {}

void TFastLineSeries::AddXY(double x, double y)
{
    // A sweep's voltages only grow, so appending is the common case.
    if (points_.empty() || !(x < points_.back().x)) {
        points_.push_back({x, y});
    } else {
        // Searches from the back; base() is the place just after the point found. Adding 2 to 1,
        // 2, 5 inserts before 5, and with no match base() is begin().
        const auto after =
            std::find_if(points_.rbegin(), points_.rend(), [x](const TValuePoint& p) { return !(x < p.x); });
        points_.insert(after.base(), {x, y});
    }
    Changed();
}

void TFastLineSeries::SetLineStyle(Qt::PenStyle style)
{
    lineStyle_ = style;
    Changed();
}

void TFastLineSeries::SetLineWidth(int px)
{
    lineWidth_ = std::clamp(px, 1, 10);
    Changed();
}
