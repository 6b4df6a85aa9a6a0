#pragma once

#include <functional>
#include <vector>

#include <QColor>

#include "ui/chart/ChartGeometry.h"

// The chart's one line series: points joined in X order by a 1-pixel line.
// Changing the points only records them and asks the chart for a redraw.
class TFastLineSeries {
public:
    // `changed` asks the owning chart for a redraw.
    explicit TFastLineSeries(std::function<void()> changed);

    void Clear();
    // Keeps X ascending: a point whose X is below the last one goes in after
    // the last point whose X is not greater, so equal X keep arrival order.
    void AddXY(double x, double y);

    int Count() const { return static_cast<int>(points_.size()); }
    // Index 0 ... Count() - 1; throws std::out_of_range otherwise.
    double XValue(int index) const { return points_.at(static_cast<std::size_t>(index)).x; }
    double YValue(int index) const { return points_.at(static_cast<std::size_t>(index)).y; }
    const std::vector<TValuePoint>& Points() const { return points_; }

    void SetColor(const QColor& color);
    const QColor& Color() const { return color_; }

private:
    std::function<void()> changed_;
    std::vector<TValuePoint> points_;
    QColor color_{Qt::red};
};
