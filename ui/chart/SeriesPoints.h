#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>

#include "ui/chart/ChartGeometry.h"

// The axis a series' Y values are read on: the current axis on the left, or
// the second value axis on the right (TChart::RightAxis).
enum class TValueAxis { Left, Right };

// What every series of the chart holds: its points, in the order the series
// keeps them, its colour and its name. Changes only record themselves and ask
// the owning chart for a redraw; each kind of series adds points its own way.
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

    // What the chart's legend calls the series; a series without a name is
    // left out of the legend. Empty until set.
    void SetName(const QString& name);
    const QString& Name() const { return name_; }
    // A named series may still stay out of the legend (a second curve of a
    // series it already names); in the legend until set.
    void SetInLegend(bool inLegend);
    bool InLegend() const { return inLegend_; }

    // Left until set.
    void SetValueAxis(TValueAxis axis);
    TValueAxis ValueAxis() const { return valueAxis_; }

    // The box around the finite points; nothing without one.
    std::optional<TValueBox> Extent() const;

protected:
    // `changed` asks the owning chart for a redraw.
    TSeriesPoints(std::function<void()> changed, const QColor& color);
    ~TSeriesPoints() = default;

    void Changed() { changed_(); }

    std::vector<TValuePoint> points_;

private:
    std::function<void()> changed_;
    QColor color_;
    QString name_;
    bool inLegend_ = true;
    TValueAxis valueAxis_ = TValueAxis::Left;
};

// The smallest box around both boxes; either alone when the other is missing.
std::optional<TValueBox> Enclosing(const std::optional<TValueBox>& a, const std::optional<TValueBox>& b);
