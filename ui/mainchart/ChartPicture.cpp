/*
 * Draws a chart off screen through its own Render, either into an image or into an SVG document.
 * The PNG path goes through ChartImage and so shares its scale limits; the SVG path draws at the
 * chart's own size and then rewrites the font names in the finished text.
 */
#include "ui/mainchart/ChartPicture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "ui/chart/Chart.h"
#include "ui/desktop/DesignFonts.h"

namespace {

constexpr int kMaxScale = 8;

// Names, after each design family, what stands in for it, so that a viewer
// without the design's fonts still draws the Japanese texts.
QByteArray WithFontFallbacks(QByteArray svg)
{
    const QString attribute = QStringLiteral("font-family=\"%1\"");
    // Each family is replaced only where the attribute is spelled exactly like this, quotes
    // included. The list put in its place is escaped, since a bare double quote in it would end
    // the attribute early.
    for (const QString& family : {designfonts::kMincho, designfonts::kGothic})
        svg.replace(attribute.arg(family).toUtf8(),
                    attribute.arg(designfonts::CssFontFamily(family).toHtmlEscaped()).toUtf8());
    return svg;
}

} // namespace

QImage ChartImage(const TChart& chart, int scale)
{
    scale = std::clamp(scale, 1, kMaxScale);
    QImage image(chart.size() * scale, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set the painter works in the chart's own units: a 600 × 400 chart at scale 2
    // fills 1200 × 800 pixels without Render knowing of the scale.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    chart.Render(painter);
    return image;
}

QByteArray ChartPng(const TChart& chart, int scale)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ChartImage(chart, scale).save(&buffer, "PNG");
    return png;
}

QByteArray ChartSvg(const TChart& chart, const QString& title)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(chart.size());
    generator.setViewBox(QRect(QPoint(0, 0), chart.size()));
    generator.setTitle(title);
    QPainter painter(&generator);
    chart.Render(painter);
    // The generator writes the document out when painting ends, so svg must not be read before
    // this.
    painter.end();
    return WithFontFallbacks(svg);
}
