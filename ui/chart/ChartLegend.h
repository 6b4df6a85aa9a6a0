#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "ui/chart/ChartPointSeries.h"

class QPainter;

// One line of the chart's legend: a sample of the series as the plot draws
// it (a short stretch of its line, or one of its markers) and its name.
struct TLegendEntry {
    QString name;
    QColor color;
    std::optional<TMarkerShape> marker = std::nullopt; // a marker series' shape; a line series has none
    int markerRadius = 3;                              // [px]
    Qt::PenStyle lineStyle = Qt::SolidLine;
    int lineWidth = 1; // [px]
};

// Where the legend's parts go, in widget pixels.
struct TLegendLayout {
    QRect box;                  // the framed, filled box
    std::vector<QRect> samples; // each entry's line or marker, in entry order
    std::vector<QRect> texts;   // each entry's name
};

// The legend's outer size for `entries` in `font`: a column of lines, each
// a sample 24 px wide, a gap and the name, inside a 1-pixel frame with 4 px
// of padding. Empty without entries.
QSize LegendSize(const std::vector<TLegendEntry>& entries, const QFont& font);

// The legend laid out with its box's top left corner at `topLeft`.
TLegendLayout LayOutLegend(const std::vector<TLegendEntry>& entries, const QFont& font, QPoint topLeft);

// Where a legend of `size` goes in the plot's inside `inside`: one of the
// four corners, 4 px in from the frame, the one whose `cost` (what the box
// would hide there, >= 0) is least; among equal costs the first of top left,
// top right, bottom right, bottom left (a lit or dark I-V curve in the load
// convention leaves the top left empty). Nothing when the box does not fit.
std::optional<QRect> LegendCorner(QSize size, const QRect& inside, const std::function<long long(const QRect&)>& cost);

// Fills the box white, frames it in black and draws each entry's sample and
// name (black, in `font`).
void DrawLegend(QPainter& painter, const TLegendLayout& layout, const std::vector<TLegendEntry>& entries,
                const QFont& font);
