#pragma once

#include <functional>

#include "ui/chart/SeriesPoints.h"

// The chart's line series: points joined in X order by a 1-pixel line, red
// unless told otherwise.
class TFastLineSeries : public TSeriesPoints {
public:
    // `changed` asks the owning chart for a redraw.
    explicit TFastLineSeries(std::function<void()> changed);

    // Keeps X ascending: a point whose X is below the last one goes in after
    // the last point whose X is not greater, so equal X keep arrival order.
    void AddXY(double x, double y);
};
