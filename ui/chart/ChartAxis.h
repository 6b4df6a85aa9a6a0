#pragma once

#include <functional>

#include <QFont>
#include <QString>

// The settings of one chart axis. Each setter stores its value and asks the
// chart for a redraw through the callback; the chart lays the axis out when
// it paints.
class TChartAxis {
public:
    // `changed` asks the owning chart for a redraw.
    explicit TChartAxis(std::function<void()> changed);

    // The visible range in axis units (V or A). The chart draws labels and the
    // series only while both ends are finite and minimum < maximum.
    void SetMinMax(double minimum, double maximum);
    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }

    // The smallest label step in axis units; 0 lets the axis take the
    // smallest step whose labels fit.
    void SetIncrement(double increment);
    double Increment() const { return increment_; }

    // Where the axis (line, ticks, labels and title) runs, in per cent of the
    // plot from its left edge (left axis) or its bottom edge (bottom axis).
    // The space reserved for the axis outside the plot stays where it is.
    // Kept within 0 ... 100.
    void SetPositionPercent(double percent);
    double PositionPercent() const { return positionPercent_; }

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
    double minimum_ = 0;
    double maximum_ = 1;
    double increment_ = 0;
    double positionPercent_ = 0;
    int tickLength_ = 4;
    QString title_;
    QFont labelFont_;
    QFont titleFont_;
};
