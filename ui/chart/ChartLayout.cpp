#include "ui/chart/ChartLayout.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>

#include "ui/chart/AxisLabels.h"
#include "ui/chart/ChartAxis.h"
#include "ui/chart/ChartGeometry.h"

namespace {

constexpr int kBevelPx = 1;
constexpr int kSideMarginPercent = 3;      // of the width, left and right
constexpr int kTopBottomMarginPercent = 4; // of the height, top and bottom
constexpr int kTitleGapPx = 5;             // between the chart title and the plot
constexpr int kLabelGapPx = 2;             // between a major tick's end and its label
constexpr int kMinPlotPx = 3;              // a frame with at least one pixel inside
// The most labels one axis measures; far more than any screen holds.
constexpr int kMaxLabels = 100000;

double TitleExtent(const TChartAxis& axis)
{
    return axis.Title().isEmpty() ? 0 : QFontMetricsF(axis.TitleFont()).height();
}

// From the axis line outward to the labels' near edge.
int LabelOffset(const TChartAxis& axis) { return 1 + axis.TickLength() + kLabelGapPx; }

std::vector<TAxisLabel> MakeLabels(const TChartAxis& axis, double step, const TLabelSeparators& separators)
{
    std::vector<TAxisLabel> labels;
    if (step <= 0) return labels;
    if (axis.Logarithmic()) {
        for (int k : DecadeExponents(axis.Minimum(), axis.Maximum(), static_cast<int>(step)))
            labels.push_back({std::pow(10.0, k), DecadeLabelText(k), {}});
        return labels;
    }
    for (double value : LabelValues(axis.Minimum(), axis.Maximum(), step, kMaxLabels))
        labels.push_back({value, AxisLabelText(value, step, axis.LabelPrecision(), separators), {}});
    return labels;
}

// The row (bottom axis) or column (left axis) of an axis line, from the other
// axis's scale, kept within firstPx ... lastPx so that the line's two pixels
// lie on or inside the frame.
int AxisLinePx(const TChartAxis& axis, const TAxisScale& across, int firstPx, int lastPx)
{
    const double px = axis.Crossing() == TAxisCrossing::AtZero ? across.PixelNearestTo(0)
                                                               : across.PixelAt(axis.PositionPercent() / 100);
    return std::clamp(ClampToPixel(px), firstPx, lastPx);
}

double LabelHeight(const TChartAxis& axis) { return QFontMetricsF(axis.LabelFont()).height(); }

double WidestLabel(const TChartAxis& axis, const std::vector<TAxisLabel>& labels)
{
    const QFontMetricsF metrics(axis.LabelFont());
    double widest = 0;
    for (const TAxisLabel& label : labels) widest = std::max(widest, metrics.horizontalAdvance(label.text));
    return widest;
}

// Labels centred below their ticks; the title centred under the plot below them.
void PlaceBottomAxis(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const QFontMetricsF metrics(axis.LabelFont());
    const double top = layout.linePx + LabelOffset(axis);
    for (TAxisLabel& label : layout.labels) {
        const double x = ClampToPixel(layout.scale.ToPixel(label.value));
        const double width = metrics.horizontalAdvance(label.text);
        label.box = QRectF(x - width / 2, top, width, metrics.height());
    }
    const double titleWidth = QFontMetricsF(axis.TitleFont()).horizontalAdvance(axis.Title());
    const double centre = (plot.left() + plot.right()) / 2.0;
    layout.titleBox = QRectF(centre - titleWidth / 2, top + metrics.height(), titleWidth, TitleExtent(axis));
}

// Labels right-aligned left of the ticks and centred on them; the title,
// turned to read upward, centred along the plot left of the widest label.
void PlaceLeftAxis(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const QFontMetricsF metrics(axis.LabelFont());
    const double right = layout.linePx - LabelOffset(axis) + 1;
    for (TAxisLabel& label : layout.labels) {
        const double y = ClampToPixel(layout.scale.ToPixel(label.value));
        const double width = metrics.horizontalAdvance(label.text);
        label.box = QRectF(right - width, y - metrics.height() / 2, width, metrics.height());
    }
    const double titleLength = QFontMetricsF(axis.TitleFont()).horizontalAdvance(axis.Title());
    const double titleRight = right - WidestLabel(axis, layout.labels);
    const double centre = (plot.top() + plot.bottom()) / 2.0;
    layout.titleBox = QRectF(titleRight - TitleExtent(axis), centre - titleLength / 2, TitleExtent(axis), titleLength);
}

// Labels left-aligned right of the ticks and centred on them; the title,
// turned to read upward, centred along the plot right of the widest label.
void PlaceRightAxis(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const QFontMetricsF metrics(axis.LabelFont());
    const double left = layout.linePx + 1 + LabelOffset(axis);
    for (TAxisLabel& label : layout.labels) {
        const double y = ClampToPixel(layout.scale.ToPixel(label.value));
        const double width = metrics.horizontalAdvance(label.text);
        label.box = QRectF(left, y - metrics.height() / 2, width, metrics.height());
    }
    const double titleLength = QFontMetricsF(axis.TitleFont()).horizontalAdvance(axis.Title());
    const double centre = (plot.top() + plot.bottom()) / 2.0;
    layout.titleBox =
        QRectF(left + WidestLabel(axis, layout.labels), centre - titleLength / 2, TitleExtent(axis), titleLength);
}

// The label step of a left or right axis over `lengthPx` pixels.
double VerticalLabelStep(const TChartAxis& axis, double lengthPx)
{
    const double labelHeight = LabelHeight(axis);
    if (axis.Logarithmic()) return ChooseDecadeStep(axis.Minimum(), axis.Maximum(), lengthPx, labelHeight);
    return ChooseLabelStep(axis.Minimum(), axis.Maximum(), axis.Increment(), lengthPx,
                           [labelHeight](double, double) { return labelHeight; });
}

} // namespace

TChartLayout LayOutChart(QSize size, const QString& title, const QFont& titleFont, const TChartAxis& bottom,
                         const TChartAxis& left, const TLabelSeparators& separators, const TChartAxis* right)
{
    TChartLayout layout;
    const int marginX = size.width() * kSideMarginPercent / 100;
    const int marginY = size.height() * kTopBottomMarginPercent / 100;

    const QFontMetricsF titleMetrics(titleFont);
    const double titleHeight = title.isEmpty() ? 0 : titleMetrics.height();
    const double titleWidth = titleMetrics.horizontalAdvance(title);
    const int titleTop = kBevelPx + marginY;
    layout.titleBox = QRectF((size.width() - titleWidth) / 2, titleTop, titleWidth, titleHeight);

    // Top and bottom first: the left axis's labels need the plot's height.
    const int plotTop = titleTop + (title.isEmpty() ? 0 : static_cast<int>(std::ceil(titleHeight)) + kTitleGapPx);
    const double bottomReserved = LabelOffset(bottom) + LabelHeight(bottom) + TitleExtent(bottom);
    const int plotBottom = size.height() - 1 - kBevelPx - marginY - static_cast<int>(std::ceil(bottomReserved));
    if (plotBottom - plotTop + 1 < kMinPlotPx) return layout;

    layout.left.step = VerticalLabelStep(left, plotBottom - plotTop);
    layout.left.labels = MakeLabels(left, layout.left.step, separators);
    double rightReserved = 0;
    if (right != nullptr) {
        layout.right.step = VerticalLabelStep(*right, plotBottom - plotTop);
        layout.right.labels = MakeLabels(*right, layout.right.step, separators);
        rightReserved = LabelOffset(*right) + WidestLabel(*right, layout.right.labels) + TitleExtent(*right);
    }

    const double leftReserved = LabelOffset(left) + WidestLabel(left, layout.left.labels) + TitleExtent(left);
    const int plotLeft = kBevelPx + marginX + static_cast<int>(std::ceil(leftReserved));
    const int plotRight = size.width() - 1 - kBevelPx - marginX - static_cast<int>(std::ceil(rightReserved));
    if (plotRight - plotLeft + 1 < kMinPlotPx) {
        TChartLayout empty;
        empty.titleBox = layout.titleBox;
        return empty;
    }

    layout.plot = QRect(QPoint(plotLeft, plotTop), QPoint(plotRight, plotBottom));
    layout.bottom.scale = TAxisScale(bottom.Minimum(), bottom.Maximum(), plotLeft, plotRight);
    layout.left.scale = TAxisScale(left.Minimum(), left.Maximum(), plotBottom, plotTop, left.Logarithmic());

    const QFontMetricsF bottomMetrics(bottom.LabelFont());
    layout.bottom.step = ChooseLabelStep(
        bottom.Minimum(), bottom.Maximum(), bottom.Increment(), plotRight - plotLeft, [&](double value, double step) {
            return bottomMetrics.horizontalAdvance(AxisLabelText(value, step, bottom.LabelPrecision(), separators));
        });
    layout.bottom.labels = MakeLabels(bottom, layout.bottom.step, separators);

    // Each line covers its own pixel and the next one towards the top (bottom
    // axis) or the right (left axis).
    layout.bottom.linePx = AxisLinePx(bottom, layout.left.scale, plotTop + 1, plotBottom);
    layout.left.linePx = AxisLinePx(left, layout.bottom.scale, plotLeft, plotRight - 1);
    PlaceBottomAxis(layout.bottom, bottom, layout.plot);
    PlaceLeftAxis(layout.left, left, layout.plot);
    if (right != nullptr) {
        layout.hasRight = true;
        layout.right.scale = TAxisScale(right->Minimum(), right->Maximum(), plotBottom, plotTop, right->Logarithmic());
        // The line's two pixels are the frame's right column and the one inside it.
        layout.right.linePx = plotRight - 1;
        PlaceRightAxis(layout.right, *right, layout.plot);
        // The bottom axis's labels and title reach into the right margin
        // where it runs across the plot; a right label there would cover them.
        std::erase_if(layout.right.labels, [&layout](const TAxisLabel& label) {
            return label.box.intersects(layout.bottom.titleBox) ||
                   std::any_of(layout.bottom.labels.begin(), layout.bottom.labels.end(),
                               [&label](const TAxisLabel& other) { return label.box.intersects(other.box); });
        });
    }
    return layout;
}
