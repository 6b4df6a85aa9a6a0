/*
 * Paints the chart widget and turns mouse and key input into zooms, pans, context menu requests
 * and hover texts. Nothing about the picture is cached: painting, hit testing and range changes
 * all start from Layout(), which works out the geometry from the current size, axes, titles and
 * separators. Render passes that one layout through the drawing steps, back to front. Setters,
 * axes and series call RequestRedraw, which gathers requests into one posted update. A mouse drag
 * lives in drag_ from press to release, and savedRanges_ holds what a restore puts back, so a
 * range change by zoom or pan has to go through SaveRangesOnce first.
 */
#include "ui/chart/Chart.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLine>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QToolTip>
#include <qdrawutil.h>

#include "ui/chart/ChartGeometry.h"

namespace {

const QColor kGrey(128, 128, 128); // ticks and grid
constexpr int kMinorTicksBetween = 3;
constexpr int kMinorTickPx = 2;

// False for NaN and infinite ends and for an empty or reversed range, so that ZoomTo and PanBy
// leave an axis alone rather than give it a range that cannot be drawn.
bool IsRange(double minimum, double maximum)
{
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum;
}

// The pixel of a label's value along its axis.
int LabelPx(const TAxisLayout& axis, double value) { return ClampToPixel(axis.scale.ToPixel(value)); }

// Major ticks at the labels, minor ones evenly between neighbouring labels
// (on a log axis labelled every decade: at 2 ... 9 times each power of ten);
// `draw` gets the pixel along the axis and the tick's length.
template <typename Draw>
void ForEachTick(const TAxisLayout& axis, int majorPx, Draw draw)
{
    // Both branches count on labels that run from the highest value to the lowest: the minor ticks
    // go below their label, towards the next one.
    if (axis.scale.Logarithmic()) {
        for (std::size_t i = 0; i < axis.labels.size(); ++i) {
            const double value = axis.labels[i].value;
            draw(LabelPx(axis, value), majorPx);
            // The lowest label has no neighbour below it. With a step other than one decade the
            // multiples of value / 10 would not fill the gap to the next label, so there the minor
            // ticks are left out.
            if (i + 1 == axis.labels.size() || axis.step != 1) continue;
            // Below a label at 100 this gives 20, 30 and so on up to 90; the label at 10 is drawn
            // by the next round.
            for (int m = 2; m <= 9; ++m) draw(LabelPx(axis, value / 10 * m), kMinorTickPx);
        }
        return;
    }
    for (std::size_t i = 0; i < axis.labels.size(); ++i) {
        const double value = axis.labels[i].value;
        draw(LabelPx(axis, value), majorPx);
        if (i + 1 == axis.labels.size()) break;
        // With a step of 1, the label at 5 is followed by ticks at 4.75, 4.5 and 4.25; dividing by
        // one more than the tick count keeps the last one off the label at 4.
        for (int j = 1; j <= kMinorTicksBetween; ++j)
            draw(LabelPx(axis, value - axis.step * j / (kMinorTicksBetween + 1)), kMinorTickPx);
    }
}

// TextDontClip lets a text that is slightly larger than its measured box run over the edge instead
// of losing pixels.
void DrawText(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
}

} // namespace

// The title starts with the font the widget has at construction; a later setFont on the widget
// does not reach this copy, SetTitleFont does.
TChart::TChart(QWidget* parent) : QWidget(parent), titleFont_(font())
{
    // A right press opens no menu at once: it may start a pan. The release
    // decides, and ContextMenuRequested lets the owner show its menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TChart::SetLabelSeparators(const TLabelSeparators& separators)
{
    separators_ = separators;
    RequestRedraw();
}

void TChart::SetTitle(const QString& text)
{
    title_ = text;
    RequestRedraw();
}

void TChart::SetTitleFont(const QFont& font)
{
    titleFont_ = font;
    RequestRedraw();
}

// Worked out anew at each call, so a caller that needs several positions should keep one result.
// The null pointer for a hidden right axis is what makes HasRight() false in the drawing code.
TChartLayout TChart::Layout() const
{
    return LayOutChart(size(), title_, titleFont_, bottomAxis_, leftAxis_, separators_,
                       rightAxisVisible_ ? &rightAxis_ : nullptr);
}

void TChart::SetRightAxisVisible(bool visible)
{
    if (visible == rightAxisVisible_) return;
    rightAxisVisible_ = visible;
    RequestRedraw();
}

void TChart::RequestRedraw()
{
    // update() would only mark the widget dirty, and the next synchronous
    // repaint() of any widget in the window paints every dirty widget with
    // it. Posting defers even the marking until the event loop runs again.
    if (redrawPosted_) return;
    // Further requests before the event loop runs are absorbed by this one: a thousand changed
    // settings in one handler cost one repaint.
    redrawPosted_ = true;
    // With the widget as context object, Qt drops the queued call if the widget is destroyed
    // first, so the captured pointer is not used after its end.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before update(), so that a change made from here on posts a redraw of its
            // own.
            redrawPosted_ = false;
            update();
        },
        Qt::QueuedConnection);
}

void TChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter);
}

// The order of the steps is the stacking order: series cover the grid and the frame, and the
// legend covers the series. The steps set pens, brushes and fonts without putting them back; the
// outer save and restore does that for the caller. Without room for a plot only the background is
// drawn.
void TChart::Render(QPainter& painter) const
{
    const TChartLayout layout = Layout();
    painter.save();
    DrawBackground(painter);
    if (layout.HasPlot()) {
        DrawFrame(painter, layout);
        DrawGrid(painter, layout);
        DrawAxisLines(painter, layout);
        DrawTicks(painter, layout);
        DrawLabels(painter, layout);
        DrawTitles(painter, layout);
        DrawSeries(painter, layout);
        DrawLegend(painter, layout);
    }
    painter.restore();
}

void TChart::DrawBackground(QPainter& painter) const
{
    const QBrush face = palette().brush(QPalette::Button);
    qDrawShadePanel(&painter, rect(), palette(), false, 1, &face);
}

// A one pixel outline drawn by drawRect covers one pixel more than the rectangle's size each way.
// Reduced by one, a plot 100 wide starting at column 10 gets its right edge at column 109, its own
// last column.
void TChart::DrawFrame(QPainter& painter, const TChartLayout& layout) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(layout.plot.topLeft(), layout.plot.size() - QSize(1, 1)));
}

// Lines go to every label of the bottom and left axes, including those whose text is not shown;
// the right axis has none, so that two grids never mix.
void TChart::DrawGrid(QPainter& painter, const TChartLayout& layout) const
{
    const QRect inside = layout.Inside();
    painter.save();
    painter.setClipRect(inside);
    painter.setPen(QPen(kGrey, 1, Qt::DotLine));
    for (const TAxisLabel& label : layout.bottom.labels) {
        const int x = LabelPx(layout.bottom, label.value);
        painter.drawLine(x, inside.top(), x, inside.bottom());
    }
    for (const TAxisLabel& label : layout.left.labels) {
        const int y = LabelPx(layout.left, label.value);
        painter.drawLine(inside.left(), y, inside.right(), y);
    }
    painter.restore();
}

void TChart::DrawAxisLines(QPainter& painter, const TChartLayout& layout) const
{
    painter.fillRect(layout.bottom.line, Qt::black);
    painter.fillRect(layout.left.line, Qt::black);
    if (layout.HasRight()) painter.fillRect(layout.right.line, Qt::black);
}

// The first tick pixel lies just outside the axis line, and the length counts that pixel: a length
// of 4 covers bottomRow to bottomRow + 3. A length of 0 has to be skipped, since the end point
// would fall one pixel back towards the axis line and still draw something. Minor ticks keep their
// own length even where the major ones are 0.
void TChart::DrawTicks(QPainter& painter, const TChartLayout& layout) const
{
    painter.setPen(QPen(kGrey, 1));
    const int bottomRow = layout.bottom.linePx + 1;
    ForEachTick(layout.bottom, bottomAxis_.TickLength(), [&](int x, int length) {
        if (length > 0) painter.drawLine(x, bottomRow, x, bottomRow + length - 1);
    });
    const int leftColumn = layout.left.linePx - 1;
    ForEachTick(layout.left, leftAxis_.TickLength(), [&](int y, int length) {
        if (length > 0) painter.drawLine(leftColumn, y, leftColumn - length + 1, y);
    });
    if (!layout.HasRight()) return;
    const int rightColumn = layout.right.linePx + 2;
    ForEachTick(layout.right, rightAxis_.TickLength(), [&](int y, int length) {
        if (length > 0) painter.drawLine(rightColumn, y, rightColumn + length - 1, y);
    });
}

void TChart::DrawLabels(QPainter& painter, const TChartLayout& layout) const
{
    painter.setPen(Qt::black);
    painter.setFont(bottomAxis_.LabelFont());
    for (const TAxisLabel& label : layout.bottom.labels)
        if (label.shown) DrawText(painter, label.box, label.text);
    painter.setFont(leftAxis_.LabelFont());
    for (const TAxisLabel& label : layout.left.labels)
        if (label.shown) DrawText(painter, label.box, label.text);
    if (!layout.HasRight()) return;
    painter.setFont(rightAxis_.LabelFont());
    for (const TAxisLabel& label : layout.right.labels)
        if (label.shown) DrawText(painter, label.box, label.text);
}

void TChart::DrawTitles(QPainter& painter, const TChartLayout& layout) const
{
    painter.setPen(Qt::blue);
    painter.setFont(titleFont_);
    DrawText(painter, layout.titleBox, title_);

    painter.setPen(Qt::black);
    painter.setFont(bottomAxis_.TitleFont());
    DrawText(painter, layout.bottom.titleBox, bottomAxis_.Title());

    // Turned a quarter anticlockwise, so that they read upward.
    const auto drawUpward = [&painter](const QRectF& box, const TChartAxis& axis) {
        painter.save();
        painter.setFont(axis.TitleFont());
        painter.translate(box.center());
        painter.rotate(-90);
        // After the quarter turn the box's height runs along the text, so the sides swap: a box 20
        // wide and 200 high becomes one 200 wide and 20 high, centred on the moved origin.
        DrawText(painter, QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width()), axis.Title());
        painter.restore();
    };
    drawUpward(layout.left.titleBox, leftAxis_);
    if (layout.HasRight()) drawUpward(layout.right.titleBox, rightAxis_);
}

// Only the bottom scale is checked here because all series share it; the value scale can differ by
// series and is checked through YAxisOf. The clip also cuts thick lines and markers that would
// otherwise spill over the frame.
void TChart::DrawSeries(QPainter& painter, const TChartLayout& layout) const
{
    if (!layout.bottom.scale.IsValid()) return;
    painter.save();
    painter.setClipRect(layout.Inside());
    for (const auto& series : linesBelow_) DrawLineSeries(painter, layout, *series);
    DrawLineSeries(painter, layout, series_);
    for (const auto& series : lineSeries_) DrawLineSeries(painter, layout, *series);
    for (const auto& series : pointSeries_) DrawPointSeries(painter, layout, *series);
    painter.restore();
}

// Null also when the axis is there but its scale is not valid, so a caller that gets a pointer can
// convert values without a further check.
const TAxisLayout* TChart::YAxisOf(const TChartLayout& layout, const TSeriesPoints& series)
{
    const TAxisLayout* axis = &layout.left;
    if (series.ValueAxis() == TValueAxis::Right) axis = layout.HasRight() ? &layout.right : nullptr;
    return axis != nullptr && axis->scale.IsValid() ? axis : nullptr;
}

// Clips in values before converting to pixels, so that a segment with a far-off end keeps its
// slope; clamping the end's pixel instead would bend the line.
void TChart::DrawLineSeries(QPainter& painter, const TChartLayout& layout, const TFastLineSeries& series) const
{
    const TAxisLayout* yAxis = YAxisOf(layout, series);
    if (yAxis == nullptr) return;
    if (yAxis->scale.Logarithmic()) {
        DrawLogLineSeries(painter, layout, series);
        return;
    }
    const TAxisScale& x = layout.bottom.scale;
    const TAxisScale& y = yAxis->scale;
    const TValueBox box{x.Minimum(), x.Maximum(), y.Minimum(), y.Maximum()};
    const std::vector<TValuePoint>& points = series.Points();
    const auto pixel = [&x, &y](TValuePoint p) {
        return QPoint(ClampToPixel(x.ToPixel(p.x)), ClampToPixel(y.ToPixel(p.y)));
    };
    // Runs of segments that join end to start inside the box, so that a
    // dash pattern runs on along the curve.
    std::vector<QPolygon> runs;
    // For points in, in, out, in, the first segment opens a run, the second adds its clipped end
    // and clears this flag, and the third opens a new run where it enters the box: two runs, of
    // three and two points.
    bool joined = false; // the last segment reached its own end unclipped
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto visible = ClipSegment(points[i - 1], points[i], box);
        if (!visible) {
            joined = false;
            continue;
        }
        const auto& [a, b] = *visible;
        const bool startsOnPoint = a.x == points[i - 1].x && a.y == points[i - 1].y;
        // The first visible segment always gets here with joined false, so there is a run before
        // runs.back() is used. The comparison is exact on purpose: a start moved by clipping is a
        // new entry into the box.
        if (!joined || !startsOnPoint) runs.emplace_back(QPolygon{pixel(a)});
        runs.back() << pixel(b);
        joined = b.x == points[i].x && b.y == points[i].y;
    }
    painter.setPen(QPen(series.Color(), series.LineWidth(), series.LineStyle()));
    // A dash pattern starts again with each separate line, so dashed styles need the joined
    // polyline.
    if (series.LineStyle() != Qt::SolidLine) {
        for (const QPolygon& run : runs) painter.drawPolyline(run);
        return;
    }
    // A solid line as separate segments: the designed chart's pixels.
    std::vector<QLine> lines;
    for (const QPolygon& run : runs)
        for (qsizetype i = 1; i < run.size(); ++i) lines.emplace_back(run[i - 1], run[i]);
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// Call it only after YAxisOf has returned an axis for this series, as DrawLineSeries does: the
// result is used here without a null check. Taking logarithms before clipping makes a segment
// straight between its two magnitudes on the log axis; -100 and -1 run from 2 to 0.
void TChart::DrawLogLineSeries(QPainter& painter, const TChartLayout& layout, const TFastLineSeries& series) const
{
    const TAxisScale& x = layout.bottom.scale;
    const TAxisScale& y = YAxisOf(layout, series)->scale;
    // In the axes' own coordinates, where the scale is linear: V and log10 |I|.
    const TValueBox box{x.Minimum(), x.Maximum(), y.ToAxis(y.Minimum()), y.ToAxis(y.Maximum())};
    const auto pixel = [&x, &y](TValuePoint p) {
        return QPoint(ClampToPixel(x.ToPixel(p.x)), ClampToPixel(y.AxisToPixel(p.y)));
    };
    const std::vector<TValuePoint>& points = series.Points();
    std::vector<QPolygon> runs;
    bool joined = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TValuePoint a = points[i - 1], b = points[i];
        // Zero has no place on the axis, and a line across a sign change
        // would join two branches of |y| that never meet.
        const bool sameSign = (a.y < 0 && b.y < 0) || (a.y > 0 && b.y > 0);
        const TValuePoint from{a.x, y.ToAxis(std::fabs(a.y))}, to{b.x, y.ToAxis(std::fabs(b.y))};
        // The logarithm of a zero is worked out above but never reaches the clipping, as sameSign
        // is false then.
        const auto visible = sameSign ? ClipSegment(from, to, box) : std::nullopt;
        if (!visible) {
            joined = false;
            continue;
        }
        const auto& [c, d] = *visible;
        const bool startsOnPoint = c.x == from.x && c.y == from.y;
        if (!joined || !startsOnPoint) runs.emplace_back(QPolygon{pixel(c)});
        runs.back() << pixel(d);
        joined = d.x == to.x && d.y == to.y;
    }
    painter.setPen(QPen(series.Color(), series.LineWidth(), series.LineStyle()));
    for (const QPolygon& run : runs) painter.drawPolyline(run);
    const QRect inside = layout.Inside();
    painter.setPen(QPen(series.Color(), 1, Qt::DotLine));
    for (double change : SignChanges(points)) {
        // Written as a negated test so that a NaN position is skipped too.
        if (!(change >= x.Minimum() && change <= x.Maximum())) continue;
        const int px = ClampToPixel(x.ToPixel(change));
        painter.drawLine(px, inside.top(), px, inside.bottom());
    }
}

void TChart::DrawPointSeries(QPainter& painter, const TChartLayout& layout, const TPointSeries& series) const
{
    const TAxisLayout* yAxis = YAxisOf(layout, series);
    if (yAxis == nullptr) return;
    const TAxisScale& y = yAxis->scale;
    const bool magnitudes = y.Logarithmic();
    // Unlike the box in DrawLogLineSeries this one holds plain values, also on a log axis: a lone
    // point needs no straight line in axis coordinates, only its magnitude.
    const TValueBox box{layout.bottom.scale.Minimum(), layout.bottom.scale.Maximum(), y.Minimum(), y.Maximum()};
    const int r = series.Radius();
    painter.setPen(QPen(series.Color(), 1));
    painter.setBrush(Qt::NoBrush);
    // The centres drawn so far, one flag per pixel of the plot and its edges.
    const QRect area = layout.plot.adjusted(-1, -1, 1, 1);
    // Points of a series share shape, size and colour, so a second marker on the same pixel adds
    // nothing. This bounds the drawing work by the plot's pixels rather than by the number of
    // points. A plot of 100 by 50 takes 102 by 52 flags.
    std::vector<bool> drawn(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
    for (TValuePoint p : series.Points()) {
        if (magnitudes) p.y = std::fabs(p.y);
        // Only the centre decides, so a far-off point never reaches the painter.
        if (!InBox(p, box)) continue;
        const QPoint c(ClampToPixel(layout.bottom.scale.ToPixel(p.x)), ClampToPixel(y.ToPixel(p.y)));
        if (area.contains(c)) {
            // Row by row: with an area 102 wide, a centre 2 rows down and 3 columns in has the
            // flag 2 * 102 + 3 = 207. The contains test above keeps the index within the vector.
            const std::size_t at =
                static_cast<std::size_t>(c.y() - area.top()) * static_cast<std::size_t>(area.width()) +
                static_cast<std::size_t>(c.x() - area.left());
            if (drawn[at]) continue;
            drawn[at] = true;
        }
        DrawMarker(painter, c, series.Shape(), r);
    }
}

// Each series is allocated on its own, so the returned pointer stays good when the vector grows.
// The series reports its changes through the callback, which is why callers need not ask for a
// redraw.
TFastLineSeries* TChart::AddLineSeries(TLineLayer layer)
{
    auto& group = layer == TLineLayer::BelowFirst ? linesBelow_ : lineSeries_;
    group.push_back(std::make_unique<TFastLineSeries>([this] { RequestRedraw(); }));
    RequestRedraw();
    return group.back().get();
}

TPointSeries* TChart::AddPointSeries()
{
    pointSeries_.push_back(std::make_unique<TPointSeries>([this] { RequestRedraw(); }));
    RequestRedraw();
    return pointSeries_.back().get();
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const bool inPlot = Layout().plot.contains(pos);
    // A left drag means something only on the plot; a right press anywhere
    // may still become a click for the context menu.
    if (drag_) return;
    if ((event->button() == Qt::LeftButton && inPlot) || event->button() == Qt::RightButton)
        drag_ = TDrag{event->button(), pos, pos, inPlot, false};
}

// A left drag changes nothing until its release, where only start and end count. A right drag pans
// in small steps, each from the previous position, because PanBy reads the axes as the step before
// left them.
void TChart::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_ || drag_->button != Qt::RightButton) return;
    const QPoint pos = event->position().toPoint();
    // Once set it stays set: a pointer that wanders off and comes back to the start makes a pan,
    // not a click.
    if (pos != drag_->start) drag_->moved = true;
    if (drag_->inPlot) PanBy(drag_->last, pos);
    drag_->last = pos;
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (!drag_ || event->button() != drag_->button) return;
    const TDrag drag = *drag_;
    // Cleared before anything is done with the drag: a slot that runs a menu inside the signal may
    // let new presses in, and those would be ignored while drag_ is set.
    drag_.reset();
    const QPoint pos = event->position().toPoint();
    if (drag.button == Qt::RightButton) {
        // The position is compared as well, since the release can come at a new place with no move
        // event before it.
        if (!drag.moved && pos == drag.start) {
            emit ContextMenuRequested(pos);
            return;
        }
        // The rest of the way since the last move event.
        if (drag.inPlot) PanBy(drag.last, pos);
        return;
    }
    switch (ClassifyLeftDrag(drag.start, pos)) {
    case TLeftDrag::Zoom: ZoomToPixels(drag.start, pos); break;
    case TLeftDrag::Restore: RestoreRanges(); break;
    case TLeftDrag::None: break;
    }
}

void TChart::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag says only where the key sits, so it must not spoil the comparison with the
    // exact modifiers.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) {
        // The base class ignores keys it does not handle, which lets them go on to the parent
        // widget.
        QWidget::keyPressEvent(event);
        return;
    }
    const QRect plot = Layout().plot;
    emit ContextMenuRequested(plot.isEmpty() ? rect().center() : plot.center());
}

// Passes each series by its own type, not as the common base, so that a generic visitor can tell
// lines from markers at compile time. The casts add const, which a unique_ptr does not pass on
// from a const method.
template <typename TVisit>
void TChart::ForEachSeries(TVisit visit) const
{
    for (const auto& series : linesBelow_) visit(static_cast<const TFastLineSeries&>(*series));
    visit(series_);
    for (const auto& series : lineSeries_) visit(static_cast<const TFastLineSeries&>(*series));
    for (const auto& series : pointSeries_) visit(static_cast<const TPointSeries&>(*series));
}

// Does not ask whether the right axis is shown, so its range can be set from the data before it
// appears.
std::optional<TValueBox> TChart::DataExtent(TValueAxis axis) const
{
    const TChartAxis& yAxis = axis == TValueAxis::Left ? leftAxis_ : rightAxis_;
    std::optional<TValueBox> extent;
    ForEachSeries([&](const TSeriesPoints& series) {
        if (series.ValueAxis() != axis) return;
        if (!yAxis.Logarithmic()) {
            extent = Enclosing(extent, series.Extent());
            return;
        }
        // The series' own extent is of signed values and cannot serve here: for y of -10, 0 and
        // 0.1 the log axis needs 0.1 to 10. So the points are walked one by one, at a cost that
        // grows with their number.
        for (const TValuePoint& p : series.Points()) {
            const double magnitude = std::fabs(p.y);
            if (!std::isfinite(p.x) || !std::isfinite(magnitude) || magnitude == 0) continue;
            extent = Enclosing(extent, TValueBox{p.x, p.x, magnitude, magnitude});
        }
    });
    return extent;
}

// Tests neither InLegend() nor whether a point lies within the current ranges, so this list can
// hold series that LegendEntries leaves out. The pointers belong to the chart.
std::vector<const TSeriesPoints*> TChart::ShownSeries() const
{
    std::vector<const TSeriesPoints*> shown;
    ForEachSeries([this, &shown](const TSeriesPoints& series) {
        if (series.Name().isEmpty() || series.Count() == 0) return;
        if (series.ValueAxis() == TValueAxis::Right && !rightAxisVisible_) return;
        shown.push_back(&series);
    });
    return shown;
}

// Goes through series and points backwards, so that of overlapping markers the topmost answers.
QString TChart::ToolTipAt(QPoint pos) const
{
    const TChartLayout layout = Layout();
    if (!layout.HasPlot() || !layout.bottom.scale.IsValid() || !layout.Inside().contains(pos)) return {};
    for (auto series = pointSeries_.rbegin(); series != pointSeries_.rend(); ++series) {
        const TAxisLayout* yAxis = YAxisOf(layout, **series);
        if (yAxis == nullptr) continue;
        // The reach is a square around the centre: with a radius of 3, up to 5 pixels off in both
        // directions at once still hits.
        const int reach = (*series)->Radius() + 2;
        // Only the points with texts: a measured curve of millions has none.
        for (int i = std::min((*series)->Count(), (*series)->ToolTipCount()) - 1; i >= 0; --i) {
            const QString text = (*series)->ToolTip(i);
            if (text.isEmpty()) continue;
            double value = (*series)->YValue(i);
            if (yAxis->scale.Logarithmic()) value = std::fabs(value);
            const QPoint c(ClampToPixel(layout.bottom.scale.ToPixel((*series)->XValue(i))),
                           ClampToPixel(yAxis->scale.ToPixel(value)));
            if (std::abs(c.x() - pos.x()) <= reach && std::abs(c.y() - pos.y()) <= reach) return text;
        }
    }
    return {};
}

bool TChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipAt(help->pos());
        if (!text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
    }
    // Also reached for a tooltip event with no marker text, so the base class can show the
    // widget's own tooltip.
    return QWidget::event(event);
}

void TChart::SetLegendVisible(bool visible)
{
    if (visible == legendVisible_) return;
    legendVisible_ = visible;
    RequestRedraw();
}

// Two passes give the legend's order: markers first, then lines. The second visits all series but
// compiles to nothing for markers, so none is entered twice.
std::vector<TLegendEntry> TChart::LegendEntries() const
{
    std::vector<TLegendEntry> entries;
    const auto add = [this, &entries](const auto& series) {
        if (series.Name().isEmpty() || series.Count() == 0 || !series.InLegend()) return;
        if (series.ValueAxis() == TValueAxis::Right && !rightAxisVisible_) return;
        TLegendEntry entry{.name = series.Name(), .color = series.Color()};
        // The parameter is a const reference, so the type has to be decayed before it can equal
        // the plain series type. An entry gets either marker or line settings, and the other kind
        // keeps its defaults.
        if constexpr (std::is_same_v<std::decay_t<decltype(series)>, TPointSeries>) {
            entry.marker = series.Shape();
            entry.markerRadius = series.Radius();
        } else {
            entry.lineStyle = series.LineStyle();
            entry.lineWidth = series.LineWidth();
        }
        entries.push_back(entry);
    };
    for (const auto& series : pointSeries_) add(static_cast<const TPointSeries&>(*series));
    ForEachSeries([&add](const auto& series) {
        if constexpr (std::is_same_v<std::decay_t<decltype(series)>, TFastLineSeries>) add(series);
    });
    return entries;
}

// The scales have to be valid because HiddenUnder converts the candidate box from pixels back to
// values. DrawLegend and LegendRect both go through here, so the reported box is the one that is
// drawn.
std::optional<QRect> TChart::PlaceLegend(const TChartLayout& layout, const std::vector<TLegendEntry>& entries) const
{
    if (!legendVisible_ || entries.empty() || !layout.HasPlot() || !layout.bottom.scale.IsValid() ||
        !layout.left.scale.IsValid())
        return std::nullopt;
    return LegendCorner(LegendSize(entries, bottomAxis_.LabelFont()), layout.Inside(),
                        [this, &layout](const QRect& box) { return HiddenUnder(box, layout); });
}

QRect TChart::LegendRect() const
{
    const TChartLayout layout = Layout();
    return PlaceLegend(layout, LegendEntries()).value_or(QRect());
}

void TChart::DrawLegend(QPainter& painter, const TChartLayout& layout) const
{
    const std::vector<TLegendEntry> entries = LegendEntries();
    const std::optional<QRect> box = PlaceLegend(layout, entries);
    // The call below needs its leading colons: inside the class the plain name finds this member,
    // not the free function.
    if (!box) return;
    ::DrawLegend(painter, LayOutLegend(entries, bottomAxis_.LabelFont(), box->topLeft()), entries,
                 bottomAxis_.LabelFont());
}

// Converts the box to axis coordinates once per series instead of each point to pixels. Its cost
// still grows with all points of the drawn series, for each box tried and at each paint with the
// legend on. All kinds count alike: three segments, two markers and one label make 6.
long long TChart::HiddenUnder(const QRect& box, const TChartLayout& layout) const
{
    const TAxisScale& x = layout.bottom.scale;
    // The pixel box in the axes' own coordinates (log10 on a log axis); the
    // value axes' pixels grow downward.
    const auto axisBox = [&x](const TAxisScale& y, const QRect& r) {
        const double x1 = x.ToValue(r.left()), x2 = x.ToValue(r.right());
        // On a log axis, a box whose bottom edge is at 10 and top edge at 1000 spans 1 to 3.
        const double y1 = y.ToAxis(y.ToValue(r.bottom())), y2 = y.ToAxis(y.ToValue(r.top()));
        return TValueBox{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    };
    // A point where its axis draws it: a log axis draws magnitudes.
    const auto onAxis = [](const TAxisScale& y, TValuePoint p) {
        return y.Logarithmic() ? TValuePoint{p.x, y.ToAxis(std::fabs(p.y))} : p;
    };
    long long hidden = 0;
    const auto countLines = [&](const TFastLineSeries& series, const TAxisScale& y) {
        const TValueBox lineBox = axisBox(y, box);
        const std::vector<TValuePoint>& points = series.Points();
        for (std::size_t i = 1; i < points.size(); ++i)
            hidden += ClipSegment(onAxis(y, points[i - 1]), onAxis(y, points[i]), lineBox) ? 1 : 0;
    };
    const auto countMarkers = [&](const TPointSeries& series, const TAxisScale& y) {
        const int r = series.Radius();
        // Growing the box by the radius lets a test of the centre alone find markers that only
        // reach in from outside.
        const TValueBox markerBox = axisBox(y, box.adjusted(-r, -r, r, r));
        for (const TValuePoint& p : series.Points()) hidden += InBox(onAxis(y, p), markerBox) ? 1 : 0;
    };
    ForEachSeries([&](const auto& series) {
        const TAxisLayout* yAxis = YAxisOf(layout, series);
        if (yAxis == nullptr) return;
        if constexpr (std::is_same_v<std::decay_t<decltype(series)>, TFastLineSeries>)
            countLines(series, yAxis->scale);
        else
            countMarkers(series, yAxis->scale);
    });
    for (const TAxisLayout* axis : {&layout.bottom, &layout.left, &layout.right}) {
        for (const TAxisLabel& label : axis->labels) hidden += label.shown && label.box.intersects(box) ? 1 : 0;
        hidden += axis->titleBox.intersects(box) ? 1 : 0;
    }
    return hidden;
}

void TChart::ZoomTo(const TValueBox& box)
{
    if (!IsRange(box.xMin, box.xMax) || !IsRange(box.yMin, box.yMax)) return;
    // Saved after the check, so a refused box leaves no ranges behind, and before the axes change,
    // or the zoomed range would be what a restore brings back.
    SaveRangesOnce();
    bottomAxis_.SetMinMax(box.xMin, box.xMax);
    leftAxis_.SetMinMax(box.yMin, box.yMax);
}

void TChart::ZoomToPixels(QPoint from, QPoint to)
{
    const TChartLayout layout = Layout();
    const TAxisScale& x = layout.bottom.scale;
    // Pixels grow downward and values upward, so the end of the drag gives the lower Y value. From
    // (100, 50) to (300, 200), Y runs from the value at pixel 200 to the one at 50. Only a drag to
    // the lower right gives ranges in the right order.
    const TAxisScale& y = layout.left.scale;
    // Below a few ulps the corners no longer give distinct values: ZoomTo stays put.
    ZoomTo(TValueBox{x.ToValue(from.x()), x.ToValue(to.x()), y.ToValue(to.y()), y.ToValue(from.y())});
}

void TChart::PanBy(QPoint from, QPoint to)
{
    if (from == to) return;
    const TChartLayout layout = Layout();
    // The value under the pointer follows the pointer.
    const auto pan = [](TChartAxis& axis, const TAxisScale& scale, int fromPx, int toPx) {
        if (scale.Logarithmic()) {
            // The shift is a factor: both ends move by the same pixels.
            const double minimum = scale.ToValue(scale.StartPx() + fromPx - toPx);
            const double maximum = scale.ToValue(scale.EndPx() + fromPx - toPx);
            // A long pan can underflow the lower end to 0, which IsRange accepts but a logarithm
            // does not; an overflow to infinity is caught by IsRange.
            if (IsRange(minimum, maximum) && minimum > 0) axis.SetMinMax(minimum, maximum);
            return;
        }
        // On an axis from 0 to 100 over 200 pixels, a drag 20 pixels to the right gives a shift of
        // -10 and the range -10 to 90. Adding the same shift to both ends keeps the width.
        const double shift = scale.ToValue(fromPx) - scale.ToValue(toPx);
        const double minimum = axis.Minimum() + shift, maximum = axis.Maximum() + shift;
        if (IsRange(minimum, maximum)) axis.SetMinMax(minimum, maximum);
    };
    SaveRangesOnce();
    pan(bottomAxis_, layout.bottom.scale, from.x(), to.x());
    pan(leftAxis_, layout.left.scale, from.y(), to.y());
}

// The first zoom or pan after a restore sets the point to go back to; later ones leave it alone,
// so a restore undoes a whole series of them at once. The right axis is not part of it.
void TChart::SaveRangesOnce()
{
    if (!savedRanges_)
        savedRanges_ = TRanges{bottomAxis_.Minimum(), bottomAxis_.Maximum(), leftAxis_.Minimum(), leftAxis_.Maximum()};
}

void TChart::RestoreRanges()
{
    if (!savedRanges_) return;
    bottomAxis_.SetMinMax(savedRanges_->xMin, savedRanges_->xMax);
    leftAxis_.SetMinMax(savedRanges_->yMin, savedRanges_->yMax);
    // Forgotten once used, so that the next zoom or pan saves the ranges of its own time.
    savedRanges_.reset();
}
