#include "ui/chart/SeriesPoints.h"

#include <utility>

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
