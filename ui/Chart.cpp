/*
 * Keeps x and y in parallel vectors; each change schedules a chart repaint.
 */
#include "ui/Chart.h"

void TFastLineSeries::Clear()
{
    x_.clear();
    y_.clear();
    chart_.update();
}

void TFastLineSeries::AddXY(double x, double y)
{
    x_.push_back(x);
    y_.push_back(y);
    chart_.update();
}

TChart::TChart(QWidget* parent) : QWidget(parent) {}
