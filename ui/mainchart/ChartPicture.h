#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class TChart;

// Pictures of a chart as it shows, for the clipboard and for files.

// The chart at `scale` times its size in pixels (1 ... 8), drawn at that
// resolution rather than enlarged: lines and text stay sharp.
QImage ChartImage(const TChart& chart, int scale);

// A PNG file of ChartImage(chart, scale).
QByteArray ChartPng(const TChart& chart, int scale);

// An SVG document of the chart at its size, with `title` as its title. Each
// design font is named with its fallbacks (designfonts::CssFontFamily).
QByteArray ChartSvg(const TChart& chart, const QString& title);
