/*
 * Holds one axis's settings and reports each store at once through callbacks, leaving the layout
 * to read the values back through the getters. No setter compares with the old value, so storing
 * the same one again still calls back. Only the position percentage and tick length are forced
 * into range.
 */
#include "ui/chart/ChartAxis.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QGuiApplication>

namespace {

constexpr int kMaxTickLength = 100; // px; longer ticks would swallow the plot

} // namespace

// `changed` must hold a callable: the setters invoke it untested, and an empty std::function
// throws.
TChartAxis::TChartAxis(std::function<void()> changed, std::function<void()> rangeChanged)
    : changed_(std::move(changed)), rangeChanged_(std::move(rangeChanged)),
      // The application's font until a design sets its own.
      labelFont_(QGuiApplication::font()), titleFont_(QGuiApplication::font())
{
}

void TChartAxis::SetMinMax(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
    // Both ends are stored by now, so a callback never reads one new end with one old.
    changed_();
    if (rangeChanged_) rangeChanged_();
}

void TChartAxis::SetIncrement(double increment)
{
    increment_ = increment;
    changed_();
}

void TChartAxis::SetCrossing(TAxisCrossing crossing)
{
    crossing_ = crossing;
    changed_();
}

void TChartAxis::SetPositionPercent(double percent)
{
    // std::clamp would pass NaN through, since comparisons with it are false; 130 becomes 100.
    positionPercent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0);
    changed_();
}

void TChartAxis::SetLabelPrecision(TLabelPrecision precision)
{
    labelPrecision_ = precision;
    changed_();
}

void TChartAxis::SetLabelPlacement(TLabelPlacement placement)
{
    labelPlacement_ = placement;
    changed_();
}

void TChartAxis::SetTickLength(int px)
{
    // 250 is stored as 100, which caps the layout's label offset at 1 + 100 + 2 = 103 px.
    tickLength_ = std::clamp(px, 0, kMaxTickLength);
    changed_();
}

void TChartAxis::SetTitle(const QString& caption)
{
    title_ = caption;
    changed_();
}

void TChartAxis::SetLabelFont(const QFont& font)
{
    labelFont_ = font;
    changed_();
}

void TChartAxis::SetTitleFont(const QFont& font)
{
    titleFont_ = font;
    changed_();
}

void TChartAxis::SetLogarithmic(bool logarithmic)
{
    logarithmic_ = logarithmic;
    changed_();
}
