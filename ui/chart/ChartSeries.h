#pragma once

#include <functional>

#include "ui/chart/SeriesPoints.h"

// The chart's line series: points joined in X order by a line, red, solid
// and 1 pixel wide unless told otherwise.
class TFastLineSeries : public TSeriesPoints {
public:
    // `changed` asks the owning chart for a redraw.
    explicit TFastLineSeries(std::function<void()> changed);

    // Keeps X ascending: a point whose X is below the last one goes in after
    // the last point whose X is not greater, so equal X keep arrival order.
    void AddXY(double x, double y);

    // A dashed or dotted line runs its pattern on along the whole curve,
    // not anew at every point.
    void SetLineStyle(Qt::PenStyle style);
    Qt::PenStyle LineStyle() const { return lineStyle_; }
    // Kept within 1 ... 10 pixels.
    void SetLineWidth(int px);
    int LineWidth() const { return lineWidth_; }

private:
    Qt::PenStyle lineStyle_ = Qt::SolidLine;
    int lineWidth_ = 1;
};
