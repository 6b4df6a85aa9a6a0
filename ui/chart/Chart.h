#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "ui/chart/ChartAxis.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/ChartLegend.h"
#include "ui/chart/ChartPointSeries.h"
#include "ui/chart/ChartSeries.h"

class QPainter;

// A flat line chart with one line series, fixed bottom and left axes, a title
// and no legend until one is asked for, drawn from its settings and data
// every time it paints. Further line and marker series can be added beside
// the first.
//
// Redraw requests (series and setting changes) are posted to the event loop
// rather than marked on the widget at once, so that a long handler that
// repaints other widgets synchronously (a progress bar during a sweep) never
// paints the chart half way: the old picture stays until control returns.
//
// Mouse: a left drag towards the lower right over more than 16 px each way
// zooms both axes to the rectangle, any other left drag restores the ranges
// from before the first zoom or pan, a right drag pans, and a right click
// that does not move asks for a context menu (the chart shows none itself).
// Keyboard, while the chart has the focus: the Menu key and Shift+F10 ask for
// the context menu too. The chart takes the focus only as its focus policy
// allows (Qt's default for a widget: never).
class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);

    // The chart's first series, owned by the chart.
    TFastLineSeries* Series() { return &series_; }
    const TFastLineSeries* Series() const { return &series_; }

    // Further series, owned by the chart and valid as long as it lives. Line
    // series go under the first series (BelowFirst, drawn before it) or over
    // it (AboveFirst), each group in the order added; marker series come
    // last, in the order added, so markers stay on top of lines.
    enum class TLineLayer { BelowFirst, AboveFirst };
    TFastLineSeries* AddLineSeries(TLineLayer layer = TLineLayer::AboveFirst);
    TPointSeries* AddPointSeries();

    TChartAxis& BottomAxis() { return bottomAxis_; }
    const TChartAxis& BottomAxis() const { return bottomAxis_; }
    TChartAxis& LeftAxis() { return leftAxis_; }
    const TChartAxis& LeftAxis() const { return leftAxis_; }

    // A second value axis along the plot's right edge, for series read on
    // TValueAxis::Right; its ticks, labels (the finest step that fits, as
    // many decimals as it needs) and title take room from the right margin.
    // Hidden until shown: the plot then keeps its whole width, and series on
    // it are not drawn. Zoom and pan leave its range alone; its owner sets it.
    TChartAxis& RightAxis() { return rightAxis_; }
    const TChartAxis& RightAxis() const { return rightAxis_; }
    void SetRightAxisVisible(bool visible);
    bool RightAxisVisible() const { return rightAxisVisible_; }

    // One line, centred at the top; an empty title reserves no space.
    void SetTitle(const QString& text);
    const QString& Title() const { return title_; }
    void SetTitleFont(const QFont& font);
    const QFont& TitleFont() const { return titleFont_; }

    // What the labels' "." and "," stand for; "." and "," until set.
    void SetLabelSeparators(const TLabelSeparators& separators);
    const TLabelSeparators& LabelSeparators() const { return separators_; }

    // Where everything goes at the current size.
    TChartLayout Layout() const;

    // Draws the whole chart at its current size, in widget coordinates, on any
    // painter: the screen, an image at any scale, an SVG document. The
    // painter's settings are as they were afterwards.
    void Render(QPainter& painter) const;

    // The box around every finite point of every series read on `axis`;
    // nothing without one. On a logarithmic axis the Y range is that of the
    // magnitudes |y| > 0, as the axis draws them.
    std::optional<TValueBox> DataExtent(TValueAxis axis = TValueAxis::Left) const;

    // The series shown now, each once, in drawing order (lines under the
    // first series, the first, lines over it, then marker series): every
    // named series that holds points, on the left axis or on the right one
    // while it is shown.
    std::vector<const TSeriesPoints*> ShownSeries() const;

    // The hover text of the marker under `pos` (widget pixels, within its
    // radius and 2 px), the last drawn first; empty when no marker with a
    // text is there. A hover shows it in place of the chart's tooltip.
    QString ToolTipAt(QPoint pos) const;

    // The legend: a box inside the plot that names every series with a name
    // and points, marker series first and then line series, each in drawing
    // order, beside a sample of its line or marker, in the bottom axis's
    // label font. It sits in the corner of the
    // plot where it hides the fewest line segments, markers and labels.
    // Hidden until shown, and never drawn while nothing is named or while it
    // does not fit in the plot.
    void SetLegendVisible(bool visible);
    bool LegendVisible() const { return legendVisible_; }
    // The legend's entries and where its box goes at the current size; an
    // empty box when it is not drawn.
    std::vector<TLegendEntry> LegendEntries() const;
    QRect LegendRect() const;

    // Shows `box` on both axes, as a zoom does: the ranges from before the
    // first zoom or pan are kept for a restore. A box without finite ends and
    // min < max on both axes changes nothing.
    void ZoomTo(const TValueBox& box);
    // Puts back the ranges from before the first zoom or pan, if any.
    void RestoreRanges();

signals:
    // A right click without movement at `pos`, in widget coordinates, or the
    // Menu key or Shift+F10, with the plot's centre as `pos`.
    void ContextMenuRequested(QPoint pos);

    // Either axis's range was set: by a zoom, a pan, a restore or a call of
    // SetMinMax. A zoom, a pan or a restore sets one axis after the other,
    // each with its own signal; at the last one both ranges are set.
    void RangesChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TRanges {
        double xMin, xMax, yMin, yMax;
    };
    struct TDrag {
        Qt::MouseButton button;
        QPoint start;
        QPoint last;
        bool inPlot; // only a drag that starts on the plot zooms or pans
        bool moved;
    };

    void RequestRedraw();

    void DrawBackground(QPainter& painter) const;
    void DrawFrame(QPainter& painter, const TChartLayout& layout) const;
    void DrawGrid(QPainter& painter, const TChartLayout& layout) const;
    void DrawAxisLines(QPainter& painter, const TChartLayout& layout) const;
    void DrawTicks(QPainter& painter, const TChartLayout& layout) const;
    void DrawLabels(QPainter& painter, const TChartLayout& layout) const;
    void DrawTitles(QPainter& painter, const TChartLayout& layout) const;
    void DrawSeries(QPainter& painter, const TChartLayout& layout) const;
    void DrawLineSeries(QPainter& painter, const TChartLayout& layout, const TFastLineSeries& series) const;
    // A line series on a logarithmic Y axis: by its magnitudes, broken where
    // it reaches or crosses zero, each sign change marked by a dotted
    // vertical line in its colour.
    void DrawLogLineSeries(QPainter& painter, const TChartLayout& layout, const TFastLineSeries& series) const;
    // The Y scale a series is drawn on; nothing while its axis is hidden.
    static const TAxisLayout* YAxisOf(const TChartLayout& layout, const TSeriesPoints& series);
    void DrawPointSeries(QPainter& painter, const TChartLayout& layout, const TPointSeries& series) const;
    void DrawLegend(QPainter& painter, const TChartLayout& layout) const;
    // The legend's box at this layout, if it is drawn.
    std::optional<QRect> PlaceLegend(const TChartLayout& layout, const std::vector<TLegendEntry>& entries) const;
    // How much the legend would hide at `box`: the line segments crossing
    // it, the markers whose centres lie in it (grown by their radius), and
    // the axis labels and titles it overlaps.
    long long HiddenUnder(const QRect& box, const TChartLayout& layout) const;
    // Every series in drawing order.
    template <typename TVisit>
    void ForEachSeries(TVisit visit) const;

    void ZoomToPixels(QPoint from, QPoint to);
    void PanBy(QPoint from, QPoint to);
    void SaveRangesOnce();

    QString title_;
    QFont titleFont_;
    TChartAxis bottomAxis_{[this] { RequestRedraw(); }, [this] { emit RangesChanged(); }};
    TChartAxis leftAxis_{[this] { RequestRedraw(); }, [this] { emit RangesChanged(); }};
    TChartAxis rightAxis_{[this] { RequestRedraw(); }};
    TFastLineSeries series_{[this] { RequestRedraw(); }};
    std::vector<std::unique_ptr<TFastLineSeries>> linesBelow_; // under the first series
    std::vector<std::unique_ptr<TFastLineSeries>> lineSeries_; // over it
    std::vector<std::unique_ptr<TPointSeries>> pointSeries_;
    TLabelSeparators separators_;
    bool redrawPosted_ = false;
    bool legendVisible_ = false;
    bool rightAxisVisible_ = false;
    std::optional<TDrag> drag_;
    std::optional<TRanges> savedRanges_; // from before the first zoom or pan
};
