#pragma once

#include <functional>
#include <vector>

#include <QColor>

#include "ui/chart/ChartGeometry.h"

// What every series of the chart holds: its points, in the order the series
// keeps them, and its colour. Changes only record themselves and ask the
// owning chart for a redraw; each kind of series adds points its own way.
class TSeriesPoints {
public:
    void Clear();

    int Count() const { return static_cast<int>(points_.size()); }
    // Index 0 ... Count() - 1; throws std::out_of_range otherwise.
    double XValue(int index) const { return points_.at(static_cast<std::size_t>(index)).x; }
    double YValue(int index) const { return points_.at(static_cast<std::size_t>(index)).y; }
    const std::vector<TValuePoint>& Points() const { return points_; }

    void SetColor(const QColor& color);
    const QColor& Color() const { return color_; }

protected:
    // `changed` asks the owning chart for a redraw.
    TSeriesPoints(std::function<void()> changed, const QColor& color);
    ~TSeriesPoints() = default;

    void Changed() { changed_(); }

    std::vector<TValuePoint> points_;

private:
    std::function<void()> changed_;
    QColor color_;
};
