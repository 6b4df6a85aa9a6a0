#pragma once

#include <vector>

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include "ui/chart/AxisLabels.h"
#include "ui/chart/AxisScale.h"

class TChartAxis;
class QFont;

struct TAxisLabel {
    double value;
    QString text;
    QRectF box;        // where the text goes, in widget pixels
    bool shown = true; // false: left out to keep the others readable; its tick and grid line stay
};

// Where one axis goes at the chart's current size.
struct TAxisLayout {
    TAxisScale scale;               // value <-> pixel along the axis
    int linePx = 0;                 // the axis line: a row (bottom axis) or a column (left axis)
    QRect line;                     // the line's pixels: linePx and the next row up or column right
    double step = 0;                // label step in axis units (decades on a log axis); 0 with no labels
    std::vector<TAxisLabel> labels; // every multiple of the step, from the maximum down
    QRectF titleBox;                // unrotated; the left axis's title turns inside it
    QRectF titleWords;              // the title's visible words (no padding spaces) as drawn; empty without
};

// Where everything goes at the chart's current size.
struct TChartLayout {
    QRect plot; // the frame's outline; empty when the widget is too small
    QRectF titleBox;
    TAxisLayout bottom;
    TAxisLayout left;
    TAxisLayout right; // only while HasRight()
    bool hasRight = false;

    bool HasPlot() const { return !plot.isEmpty(); }
    bool HasRight() const { return hasRight; }
    // The inside of the frame, where grid and series are drawn.
    QRect Inside() const { return plot.adjusted(1, 1, -1, -1); }
};

// Lays the chart out in a widget of `size`: margins of 3 % of the width at
// the sides and 4 % of the height at top and bottom inside a 1-pixel bevel,
// less the title (plus 5 px) at the top and each axis's ticks, labels and
// title outside the plot. Each axis then runs where its crossing puts it, its
// labels and title placed as its label placement says. Labels are written
// with `separators`. A `right` axis, when given, takes its ticks, labels and
// title from the right margin and runs along the plot's right edge; its
// labels take the finest step that fits and give way to the bottom axis's
// labels and title. Needs fonts (a QGuiApplication), not a painter.
TChartLayout LayOutChart(QSize size, const QString& title, const QFont& titleFont, const TChartAxis& bottom,
                         const TChartAxis& left, const TLabelSeparators& separators = {},
                         const TChartAxis* right = nullptr);
