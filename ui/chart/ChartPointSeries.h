#pragma once

#include <functional>
#include <vector>

#include <QPoint>
#include <QString>

#include "ui/chart/SeriesPoints.h"

class QPainter;

// The shape drawn at each point of a marker series, outlined in the series'
// colour with a 1-pixel pen.
enum class TMarkerShape { Circle, Square, Cross };

// One marker centred on `centre`, 2·radius + 1 pixels across, with the
// painter's pen: on the plot and in the legend alike.
void DrawMarker(QPainter& painter, QPoint centre, TMarkerShape shape, int radius);

// A series of unconnected points, each drawn as a small marker (blue circles
// unless told otherwise): measured points beside a computed curve. Points
// keep their arrival order; nothing joins them, so no order is needed. A
// marker is drawn only when its centre lies inside the axes' ranges, and it
// is clipped to the inside of the plot frame like the line series. Markers
// whose centres fall on one pixel are drawn once: the picture is the same,
// and a paint of ten million points stays short.
class TPointSeries : public TSeriesPoints {
public:
    // `changed` asks the owning chart for a redraw.
    explicit TPointSeries(std::function<void()> changed);

    void AddXY(double x, double y);
    // A point that tells what it marks: hovering its marker shows `toolTip`.
    void AddXY(double x, double y, const QString& toolTip);
    // All points at once, in place of those held: a measured curve of
    // millions of points without a copy.
    void SetPoints(std::vector<TValuePoint> points);
    // The hover text of the point at `index`; empty when it has none.
    QString ToolTip(int index) const;
    // The points from index 0 on that may have texts; the rest have none.
    int ToolTipCount() const { return static_cast<int>(toolTips_.size()); }

    void SetShape(TMarkerShape shape);
    TMarkerShape Shape() const { return shape_; }

    // Pixels from the centre to the marker's edge, kept within 1 ... 20; the
    // marker is 2·radius + 1 pixels across.
    void SetRadius(int px);
    int Radius() const { return radius_; }

private:
    TMarkerShape shape_ = TMarkerShape::Circle;
    int radius_ = 3;
    std::vector<QString> toolTips_; // by point index; shorter when the last points have none
};
