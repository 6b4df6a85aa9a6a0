#include "ui/chart/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
constexpr int kAxisLinePx = 2;             // the axis line's width
constexpr int kMinPlotPx = 3;              // a frame with at least one pixel inside
// The most labels one axis measures; far more than any screen holds.
constexpr int kMaxLabels = 100000;
// Readable labels: the least space between a label and its neighbour, a label
// of the other axis or a title, in pixels.
constexpr double kReadableGapPx = 2;
// Each label sits on its tick's pixel, rounded from the tick's exact place by
// up to half a pixel: two neighbours may come a pixel closer than their steps.
constexpr double kRoundingPx = 1;

bool Readable(const TChartAxis& axis) { return axis.LabelPlacement() == TLabelPlacement::Readable; }

// The least space between neighbouring labels the step must leave.
double GapPx(const TChartAxis& axis) { return Readable(axis) ? kReadableGapPx + kRoundingPx : 0; }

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

// Where a title's visible words start and end along its text, from the
// text's start: padding spaces at either end take room but show nothing.
std::pair<double, double> WordsAlong(const TChartAxis& axis)
{
    const QString& title = axis.Title();
    qsizetype first = 0, end = title.size();
    while (first < end && title.at(first).isSpace()) ++first;
    while (end > first && title.at(end - 1).isSpace()) --end;
    if (first == end) return {0, 0};
    const QFontMetricsF metrics(axis.TitleFont());
    return {metrics.horizontalAdvance(title.left(first)), metrics.horizontalAdvance(title.left(end))};
}

// The bottom axis's title, centred under the plot with its top at `top`.
void PlaceBottomTitle(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot, double top)
{
    const double titleWidth = QFontMetricsF(axis.TitleFont()).horizontalAdvance(axis.Title());
    const double centre = (plot.left() + plot.right()) / 2.0;
    layout.titleBox = QRectF(centre - titleWidth / 2, top, titleWidth, TitleExtent(axis));
    const auto [from, to] = WordsAlong(axis);
    layout.titleWords = QRectF(layout.titleBox.left() + from, top, to - from, layout.titleBox.height());
}

// A left or right axis's title, turned to read upward, centred along the
// plot with its right edge at `right`.
void PlaceUpwardTitle(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot, double right)
{
    const double titleLength = QFontMetricsF(axis.TitleFont()).horizontalAdvance(axis.Title());
    const double centre = (plot.top() + plot.bottom()) / 2.0;
    layout.titleBox = QRectF(right - TitleExtent(axis), centre - titleLength / 2, TitleExtent(axis), titleLength);
    // It reads upward: its text starts at the bottom.
    const auto [from, to] = WordsAlong(axis);
    layout.titleWords =
        QRectF(layout.titleBox.left(), layout.titleBox.bottom() - to, layout.titleBox.width(), to - from);
}

// The row below which the bottom axis's labels hang: its line's, or, for
// readable labels that would not fit inside the frame there, the frame's
// bottom edge, as for an axis along it.
int BottomLabelsFrom(const TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const bool fits = layout.linePx + LabelOffset(axis) + LabelHeight(axis) <= plot.bottom();
    return Readable(axis) && !fits ? plot.bottom() : layout.linePx;
}

// The column right of which the left axis's labels end, likewise.
int LeftLabelsFrom(const TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const bool fits = layout.linePx - LabelOffset(axis) + 1 - WidestLabel(axis, layout.labels) >= plot.left() + 1;
    return Readable(axis) && !fits ? plot.left() : layout.linePx;
}

// Labels centred below their ticks; the title centred under the plot below
// them or, readable, below the frame in the space kept for it, where no line,
// label or data of the plot reaches.
void PlaceBottomAxis(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const QFontMetricsF metrics(axis.LabelFont());
    const double top = BottomLabelsFrom(layout, axis, plot) + LabelOffset(axis);
    for (TAxisLabel& label : layout.labels) {
        const double x = ClampToPixel(layout.scale.ToPixel(label.value));
        const double width = metrics.horizontalAdvance(label.text);
        label.box = QRectF(x - width / 2, top, width, metrics.height());
    }
    const double titleTop =
        Readable(axis) ? plot.bottom() + LabelOffset(axis) + metrics.height() + kReadableGapPx : top + metrics.height();
    PlaceBottomTitle(layout, axis, plot, titleTop);
}

// Labels right-aligned left of the ticks and centred on them; the title,
// turned to read upward, centred along the plot left of the widest label or,
// readable, left of the frame in the space kept for it.
void PlaceLeftAxis(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const QFontMetricsF metrics(axis.LabelFont());
    const double right = LeftLabelsFrom(layout, axis, plot) - LabelOffset(axis) + 1;
    for (TAxisLabel& label : layout.labels) {
        const double y = ClampToPixel(layout.scale.ToPixel(label.value));
        const double width = metrics.horizontalAdvance(label.text);
        label.box = QRectF(right - width, y - metrics.height() / 2, width, metrics.height());
    }
    const double widest = WidestLabel(axis, layout.labels);
    const double titleRight =
        Readable(axis) ? plot.left() - LabelOffset(axis) + 1 - widest - kReadableGapPx : right - widest;
    PlaceUpwardTitle(layout, axis, plot, titleRight);
}

// ---- readable labels -----------------------------------------------------------------

// At least `gap` pixels between the two boxes; an empty box is apart from all.
bool Apart(const QRectF& a, const QRectF& b, double gap)
{
    if (a.isEmpty() || b.isEmpty()) return true;
    return a.right() + gap <= b.left() || b.right() + gap <= a.left() || a.bottom() + gap <= b.top() ||
           b.bottom() + gap <= a.top();
}

// What no readable label may cross: the frame's four one-pixel lines and
// the axis lines.
std::vector<QRectF> Lines(const TChartLayout& layout)
{
    const QRect& p = layout.plot;
    std::vector<QRectF> lines{QRectF(p.left(), p.top(), p.width(), 1),
                              QRectF(p.left(), p.bottom(), p.width(), 1),
                              QRectF(p.left(), p.top(), 1, p.height()),
                              QRectF(p.right(), p.top(), 1, p.height()),
                              QRectF(layout.bottom.line),
                              QRectF(layout.left.line)};
    if (layout.HasRight()) lines.emplace_back(layout.right.line);
    return lines;
}

bool CrossesAny(const QRectF& box, const std::vector<QRectF>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [&box](const QRectF& line) { return box.intersects(line); });
}

// Leaves out the labels of a readable axis that `keep` refuses.
template <typename Keep>
void LeaveOut(TAxisLayout& layout, const TChartAxis& axis, Keep keep)
{
    if (!Readable(axis)) return;
    for (TAxisLabel& label : layout.labels)
        if (label.shown && !keep(label)) label.shown = false;
}

// Leaves out the readable labels that would cross a line, leave the chart,
// or come too close to a neighbour, to another axis's labels or to a title.
// A right axis's labels, readable or not, give way to the bottom axis's
// labels and title, which reach into the right margin where the bottom axis
// runs across the plot.
void MakeReadable(TChartLayout& layout, QSize size, const TChartAxis& bottom, const TChartAxis& left,
                  const TChartAxis* right)
{
    std::vector<std::pair<TAxisLayout*, const TChartAxis*>> axes{{&layout.bottom, &bottom}, {&layout.left, &left}};
    if (right != nullptr) axes.emplace_back(&layout.right, right);

    const std::vector<QRectF> lines = Lines(layout);
    const QRectF chart = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(kBevelPx, kBevelPx, -kBevelPx, -kBevelPx);
    const auto onItsOwn = [&](const TAxisLabel& label) {
        return !CrossesAny(label.box, lines) && chart.contains(label.box);
    };
    for (auto [axisLayout, axis] : axes) LeaveOut(*axisLayout, *axis, onItsOwn);

    // Neighbours along one axis: the step keeps them apart wherever a step
    // of the sequence can, which a range a few ulps wide may not allow.
    for (auto [axisLayout, axis] : axes) {
        const TAxisLabel* previous = nullptr;
        LeaveOut(*axisLayout, *axis, [&previous](const TAxisLabel& label) {
            if (previous && !Apart(previous->box, label.box, kReadableGapPx)) return false;
            previous = &label;
            return true;
        });
    }

    // Where the axes meet, the bottom axis's label gives way.
    const auto clearOf = [](const std::vector<TAxisLabel>& others, double gap) {
        return [&others, gap](const TAxisLabel& label) {
            return std::all_of(others.begin(), others.end(), [&label, gap](const TAxisLabel& other) {
                return !other.shown || Apart(label.box, other.box, gap);
            });
        };
    };
    if (Readable(bottom))
        LeaveOut(layout.bottom, bottom, clearOf(layout.left.labels, kReadableGapPx));
    else
        LeaveOut(layout.left, left, clearOf(layout.bottom.labels, kReadableGapPx));

    const auto clearOfTitles = [&layout](const TAxisLabel& label) {
        return Apart(label.box, layout.titleBox, kReadableGapPx) &&
               Apart(label.box, layout.bottom.titleWords, kReadableGapPx) &&
               Apart(label.box, layout.left.titleWords, kReadableGapPx) &&
               Apart(label.box, layout.right.titleWords, kReadableGapPx);
    };
    LeaveOut(layout.bottom, bottom, clearOfTitles);
    LeaveOut(layout.left, left, clearOfTitles);
    if (right == nullptr) return;

    // Beside the line they only must not cover the bottom axis's labels and
    // title; readable, they keep the gap from those, the left axis's labels
    // and every title's words.
    const auto clearOfBottom = clearOf(layout.bottom.labels, 0);
    for (TAxisLabel& label : layout.right.labels)
        if (label.shown && (label.box.intersects(layout.bottom.titleBox) || !clearOfBottom(label))) label.shown = false;
    LeaveOut(layout.right, *right, clearOf(layout.bottom.labels, kReadableGapPx));
    LeaveOut(layout.right, *right, clearOf(layout.left.labels, kReadableGapPx));
    LeaveOut(layout.right, *right, clearOfTitles);
}

// Labels left-aligned right of the ticks and centred on them; the title,
// turned to read upward, centred along the plot right of the widest label
// or, readable, 2 px beyond it.
void PlaceRightAxis(TAxisLayout& layout, const TChartAxis& axis, const QRect& plot)
{
    const QFontMetricsF metrics(axis.LabelFont());
    const double left = layout.linePx + 1 + LabelOffset(axis);
    for (TAxisLabel& label : layout.labels) {
        const double y = ClampToPixel(layout.scale.ToPixel(label.value));
        const double width = metrics.horizontalAdvance(label.text);
        label.box = QRectF(left, y - metrics.height() / 2, width, metrics.height());
    }
    const double titleLeft = left + WidestLabel(axis, layout.labels) + (Readable(axis) ? kReadableGapPx : 0);
    PlaceUpwardTitle(layout, axis, plot, titleLeft + TitleExtent(axis));
}

// The label step of a left or right axis over `lengthPx` pixels.
double VerticalLabelStep(const TChartAxis& axis, double lengthPx)
{
    const double labelHeight = LabelHeight(axis);
    if (axis.Logarithmic()) return ChooseDecadeStep(axis.Minimum(), axis.Maximum(), lengthPx, labelHeight, GapPx(axis));
    return ChooseLabelStep(
        axis.Minimum(), axis.Maximum(), axis.Increment(), lengthPx,
        [labelHeight](double, double) { return labelHeight; }, GapPx(axis));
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
        bottom.Minimum(), bottom.Maximum(), bottom.Increment(), plotRight - plotLeft,
        [&](double value, double step) {
            return bottomMetrics.horizontalAdvance(AxisLabelText(value, step, bottom.LabelPrecision(), separators));
        },
        GapPx(bottom));
    layout.bottom.labels = MakeLabels(bottom, layout.bottom.step, separators);

    // Each line covers its own pixel and the next one towards the top (bottom
    // axis) or the right (left axis).
    layout.bottom.linePx = AxisLinePx(bottom, layout.left.scale, plotTop + 1, plotBottom);
    layout.left.linePx = AxisLinePx(left, layout.bottom.scale, plotLeft, plotRight - 1);
    layout.bottom.line = QRect(plotLeft, layout.bottom.linePx - 1, layout.plot.width(), kAxisLinePx);
    layout.left.line = QRect(layout.left.linePx, plotTop, kAxisLinePx, layout.plot.height());
    PlaceBottomAxis(layout.bottom, bottom, layout.plot);
    PlaceLeftAxis(layout.left, left, layout.plot);
    if (right != nullptr) {
        layout.hasRight = true;
        layout.right.scale = TAxisScale(right->Minimum(), right->Maximum(), plotBottom, plotTop, right->Logarithmic());
        // The line's two pixels are the frame's right column and the one inside it.
        layout.right.linePx = plotRight - 1;
        layout.right.line = QRect(layout.right.linePx, plotTop, kAxisLinePx, layout.plot.height());
        PlaceRightAxis(layout.right, *right, layout.plot);
    }
    if (Readable(bottom) || Readable(left) || right != nullptr) MakeReadable(layout, size, bottom, left, right);
    return layout;
}
