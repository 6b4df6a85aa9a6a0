/*
 * Measures, places and paints the legend in separate steps that keep no state between them.
 * LegendSize gives the outer size, LegendCorner can turn a size into a box inside the plot,
 * LayOutLegend splits a box into a sample and a text rectangle per entry, and DrawLegend paints
 * those rectangles. The measuring and the layout both take row heights from LineHeight, so entries
 * and font must be the same in each step for the parts to fit.
 */
#include "ui/chart/ChartLegend.h"

#include <algorithm>
#include <array>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {

constexpr int kFramePx = 1;
constexpr int kPaddingPx = 4;
constexpr int kSampleWidthPx = 24;
constexpr int kGapPx = 6;     // between a sample and its name
constexpr int kLineGapPx = 2; // between two entries
constexpr int kCornerInsetPx = 4;

// A row is as tall as the larger of its text and its sample, so a big marker cannot reach into the
// next row: radius 10 needs 21 px.
int LineHeight(const TLegendEntry& entry, const QFontMetrics& metrics)
{
    const int sample = entry.marker ? 2 * entry.markerRadius + 1 : entry.lineWidth;
    return std::max(metrics.height(), sample);
}

} // namespace

QSize LegendSize(const std::vector<TLegendEntry>& entries, const QFont& font)
{
    // The default QSize is invalid, so LegendCorner and DrawLegend turn it down through isEmpty().
    // Going on would also count a gap of -2 px below.
    if (entries.empty()) return {};
    const QFontMetrics metrics(font);
    int width = 0, height = 0;
    for (const TLegendEntry& entry : entries) {
        width = std::max(width, metrics.horizontalAdvance(entry.name));
        height += LineHeight(entry, metrics);
    }
    height += kLineGapPx * (static_cast<int>(entries.size()) - 1);
    const int border = 2 * (kFramePx + kPaddingPx);
    return {kSampleWidthPx + kGapPx + width + border, height + border};
}

TLegendLayout LayOutLegend(const std::vector<TLegendEntry>& entries, const QFont& font, QPoint topLeft)
{
    TLegendLayout layout;
    layout.box = QRect(topLeft, LegendSize(entries, font));
    if (entries.empty()) return layout;
    const QFontMetrics metrics(font);
    const int left = topLeft.x() + kFramePx + kPaddingPx;
    const int textLeft = left + kSampleWidthPx + kGapPx;
    // QRect::right() is the last pixel inside, hence the + 1. With the box at x = 0 and a widest
    // name of 50 px, the box is 90 wide, right() is 89, textLeft is 35, and the width comes back
    // as 50.
    const int textWidth = layout.box.right() - kFramePx - kPaddingPx - textLeft + 1;
    int top = topLeft.y() + kFramePx + kPaddingPx;
    for (const TLegendEntry& entry : entries) {
        const int height = LineHeight(entry, metrics);
        layout.samples.emplace_back(left, top, kSampleWidthPx, height);
        layout.texts.emplace_back(textLeft, top, textWidth, height);
        top += height + kLineGapPx;
    }
    return layout;
}

std::optional<QRect> LegendCorner(QSize size, const QRect& inside, const std::function<long long(const QRect&)>& cost)
{
    const QRect room = inside.adjusted(kCornerInsetPx, kCornerInsetPx, -kCornerInsetPx, -kCornerInsetPx);
    if (size.isEmpty() || size.width() > room.width() || size.height() > room.height()) return std::nullopt;
    // The box's last pixel may fall on the room's last pixel, so the + 1 again makes up for
    // right() and bottom() being inclusive.
    const int right = room.right() - size.width() + 1, bottom = room.bottom() - size.height() + 1;
    const std::array<QPoint, 4> corners = {QPoint(room.left(), room.top()), QPoint(right, room.top()),
                                           QPoint(right, bottom), QPoint(room.left(), bottom)};
    std::optional<QRect> best;
    long long least = 0;
    for (const QPoint& corner : corners) {
        const QRect box(corner, size);
        const long long hidden = cost(box);
        // The strict comparison keeps the earlier corner on a tie: costs 5, 3, 3, 4 choose the top
        // right.
        if (!best || hidden < least) best = box, least = hidden;
        // Costs are never negative, so no later corner can beat 0 and the remaining calls to
        // `cost` are spared.
        if (least == 0) break;
    }
    return best;
}

void DrawLegend(QPainter& painter, const TLegendLayout& layout, const std::vector<TLegendEntry>& entries,
                const QFont& font)
{
    if (layout.box.isEmpty()) return;
    painter.save();
    painter.fillRect(layout.box, Qt::white);
    painter.setPen(QPen(Qt::black, kFramePx));
    painter.setBrush(Qt::NoBrush);
    // With a 1-pixel pen drawRect covers one pixel more than the rectangle's width and height, so
    // the shrink keeps the frame inside the box.
    painter.drawRect(layout.box.adjusted(0, 0, -1, -1));
    painter.setFont(font);
    for (std::size_t i = 0; i < entries.size() && i < layout.samples.size(); ++i) {
        const TLegendEntry& entry = entries[i];
        const QRect& sample = layout.samples[i];
        const QPoint centre = sample.center();
        if (entry.marker) {
            painter.setPen(QPen(entry.color, 1));
            DrawMarker(painter, centre, *entry.marker, entry.markerRadius);
        } else {
            painter.setPen(QPen(entry.color, entry.lineWidth, entry.lineStyle, Qt::FlatCap));
            painter.drawLine(sample.left(), centre.y(), sample.right(), centre.y());
        }
        // drawText uses the pen, which still has the series' colour here.
        painter.setPen(Qt::black);
        painter.drawText(layout.texts[i], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, entry.name);
    }
    painter.restore();
}
