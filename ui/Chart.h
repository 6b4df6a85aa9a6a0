#pragma once

// Placeholder with the agreed public API; the chart layer replaces it.

#include <QWidget>
#include <vector>

class TChart;

class TFastLineSeries {
public:
    explicit TFastLineSeries(TChart& chart) : chart_(chart) {}

    void Clear();
    void AddXY(double x, double y);
    int Count() const { return static_cast<int>(x_.size()); }
    double XValue(int index) const { return x_.at(static_cast<std::size_t>(index)); }
    double YValue(int index) const { return y_.at(static_cast<std::size_t>(index)); }

private:
    TChart& chart_;
    std::vector<double> x_, y_;
};

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);

    // The chart's one series, owned by the chart.
    TFastLineSeries* Series() { return &series_; }

private:
    TFastLineSeries series_{*this};
};
