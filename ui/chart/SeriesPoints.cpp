/*
 * Holds the state common to the series and reports each change through one callback. Extent and
 * Enclosing work together: the first boxes one series, the second merges such boxes, with nullopt
 * standing for no finite point.
 */
#include "ui/chart/SeriesPoints.h"

#include <algorithm>
#include <cmath>
#include <utility>

// `changed` must hold a callable, since the setters call it unchecked and an empty std::function
// throws.
TSeriesPoints::TSeriesPoints(std::function<void()> changed, const QColor& color)
    : changed_(std::move(changed)), color_(color)
{
}

void TSeriesPoints::Clear()
{
    points_.clear();
    changed_();
}

void TSeriesPoints::SetColor(const QColor& color)
{
    color_ = color;
    changed_();
}

void TSeriesPoints::SetName(const QString& name)
{
    name_ = name;
    changed_();
}

void TSeriesPoints::SetInLegend(bool inLegend)
{
    inLegend_ = inLegend;
    changed_();
}

void TSeriesPoints::SetValueAxis(TValueAxis axis)
{
    valueAxis_ = axis;
    changed_();
}

std::optional<TValueBox> TSeriesPoints::Extent() const
{
    std::optional<TValueBox> extent;
    for (const TValuePoint& p : points_) {
        // One NaN or infinite coordinate drops the whole point, as it would spoil the minimum and
        // maximum.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!extent) {
            extent = TValueBox{p.x, p.x, p.y, p.y};
            continue;
        }
        extent->xMin = std::min(extent->xMin, p.x);
        extent->xMax = std::max(extent->xMax, p.x);
        extent->yMin = std::min(extent->yMin, p.y);
        extent->yMax = std::max(extent->yMax, p.y);
    }
    return extent;
}

std::optional<TValueBox> Enclosing(const std::optional<TValueBox>& a, const std::optional<TValueBox>& b)
{
    // When both are missing this returns `b`, which is nothing too.
    if (!a) return b;
    if (!b) return a;
    return TValueBox{std::min(a->xMin, b->xMin), std::max(a->xMax, b->xMax), std::min(a->yMin, b->yMin),
                     std::max(a->yMax, b->yMax)};
}
