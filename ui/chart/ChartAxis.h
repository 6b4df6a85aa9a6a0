#pragma once

#include <functional>

#include <QFont>
#include <QString>

#include "ui/chart/AxisLabels.h"

// Where an axis line runs across the plot. Either way the line's two pixels
// stay on or inside the plot frame.
enum class TAxisCrossing {
    // At the axis's position percentage.
    AtPosition,
    // Where the other axis reads zero while zero is in its range, and along
    // the plot's edge nearest to zero otherwise.
    AtZero,
};

// Where an axis's labels and title go, and what they give way to.
enum class TLabelPlacement {
    // Beside the axis line wherever it runs: every label at its tick, the
    // title below (bottom axis) or left of (left axis) the labels, whatever
    // they cover.
    BesideLine,
    // Readable wherever the axis runs. Neighbouring labels keep at least
    // 2 px apart (the step grows until they do). The labels stay beside the
    // line while they fit inside the frame on their side of it, and otherwise
    // sit outside the frame, where the axis would put them along the bottom
    // or left edge; the title always sits there, 2 px beyond them, clear of
    // the plot's lines and data. A label is left out where it would cross a
    // frame line or the other axis's line (the one at the crossing), come
    // within 2 px of a title or of a label of the other axis (a bottom axis's
    // label gives way to the left axis's), or leave the chart. A right axis's
    // labels sit outside the frame either way and give way to both other
    // axes' labels.
    Readable,
};

// The settings of one chart axis. Each setter stores its value and asks the
// chart for a redraw through the callback; the chart lays the axis out when
// it paints.
class TChartAxis {
public:
    // `changed` asks the owning chart for a redraw; `rangeChanged`, if given,
    // is called after it whenever SetMinMax stores a range.
    explicit TChartAxis(std::function<void()> changed, std::function<void()> rangeChanged = {});

    // The visible range in axis units (V or A). The chart draws labels and the
    // series only while both ends are finite and minimum < maximum.
    void SetMinMax(double minimum, double maximum);
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }

    // The smallest label step in axis units; 0 lets the axis take the
    // smallest step whose labels fit.
    void SetIncrement(double increment);
    double Increment() const { return increment_; }

    // Where the axis (line, ticks, labels and title) runs across the plot;
    // AtPosition until set. The space reserved for the axis outside the plot
    // stays where it is, so an axis along the bottom or left edge has its
    // labels and title there.
    void SetCrossing(TAxisCrossing crossing);
    TAxisCrossing Crossing() const { return crossing_; }

    // Where the axis runs while it crosses AtPosition, in per cent of the
    // plot from its left edge (left axis) or its bottom edge (bottom axis).
    // Kept within 0 ... 100.
    void SetPositionPercent(double percent);
    double PositionPercent() const { return positionPercent_; }

    // How many decimals the labels carry; Thousandths until set.
    void SetLabelPrecision(TLabelPrecision precision);
    TLabelPrecision LabelPrecision() const { return labelPrecision_; }

    // Whether the axis maps log10 of its values (see TAxisScale): labels at
    // powers of ten, and series drawn by their magnitudes. Linear until set.
    // A logarithmic axis draws nothing while its minimum is not above 0.
    void SetLogarithmic(bool logarithmic);
    bool Logarithmic() const { return logarithmic_; }

    // BesideLine until set.
    void SetLabelPlacement(TLabelPlacement placement);
    TLabelPlacement LabelPlacement() const { return labelPlacement_; }

    // Major tick length in pixels, pointing away from the plot; 0 ... 100.
    void SetTickLength(int px);
    int TickLength() const { return tickLength_; }

    // Drawn as given, leading spaces included, centred along the axis.
    void SetTitle(const QString& caption);
    const QString& Title() const { return title_; }

    void SetLabelFont(const QFont& font);
    const QFont& LabelFont() const { return labelFont_; }

    void SetTitleFont(const QFont& font);
    const QFont& TitleFont() const { return titleFont_; }

private:
    std::function<void()> changed_;
    std::function<void()> rangeChanged_;
    double minimum_ = 0;
    double maximum_ = 1;
    double increment_ = 0;
    TAxisCrossing crossing_ = TAxisCrossing::AtPosition;
    double positionPercent_ = 0;
    TLabelPrecision labelPrecision_ = TLabelPrecision::Thousandths;
    TLabelPlacement labelPlacement_ = TLabelPlacement::BesideLine;
    int tickLength_ = 4;
    bool logarithmic_ = false;
    QString title_;
    QFont labelFont_;
    QFont titleFont_;
};
