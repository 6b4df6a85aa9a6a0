/*
 * Keeps hover texts, a shape and a radius beside the base class's points, and draws single
 * markers. Texts belong to points by index, but Clear() empties only the points, so the methods
 * that add or replace points bring the text list back into line first or drop it.
 */
#include "ui/chart/ChartPointSeries.h"

#include <algorithm>
#include <utility>

#include <QPainter>

namespace {

constexpr int kMinRadiusPx = 1;
constexpr int kMaxRadiusPx = 20;

} // namespace

TPointSeries::TPointSeries(std::function<void()> changed) : TSeriesPoints(std::move(changed), Qt::blue) {}

void TPointSeries::AddXY(double x, double y)
{
    // Texts left from before a Clear() belong to no point.
    if (toolTips_.size() > points_.size()) toolTips_.resize(points_.size());
    points_.push_back({x, y});
    Changed();
}

void TPointSeries::AddXY(double x, double y, const QString& toolTip)
{
    // Pads with empty texts for points added without one, or cuts off stale ones. After three
    // plain points the new text lands at index 3, the index its point gets next.
    toolTips_.resize(points_.size());
    toolTips_.push_back(toolTip);
    points_.push_back({x, y});
    Changed();
}

void TPointSeries::SetPoints(std::vector<TValuePoint> points)
{
    points_ = std::move(points);
    toolTips_.clear();
    Changed();
}

QString TPointSeries::ToolTip(int index) const
{
    // Count() is checked as well because texts can outlast their points after Clear().
    return index >= 0 && index < Count() && static_cast<std::size_t>(index) < toolTips_.size()
               ? toolTips_[static_cast<std::size_t>(index)]
               : QString();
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

void DrawMarker(QPainter& painter, QPoint centre, TMarkerShape shape, int radius)
{
    const int r = radius;
    switch (shape) {
    case TMarkerShape::Circle: painter.drawEllipse(centre, r, r); break;
    // The pen adds a pixel to the outline: radius 3 gives a side of 6 and covers 7 pixels.
    case TMarkerShape::Square: painter.drawRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r); break;
    case TMarkerShape::Cross:
        painter.drawLine(centre + QPoint(-r, -r), centre + QPoint(r, r));
        painter.drawLine(centre + QPoint(-r, r), centre + QPoint(r, -r));
        break;
    }
}
