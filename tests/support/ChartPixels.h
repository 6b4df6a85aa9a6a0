#pragma once

#include <QImage>
#include <QRect>
#include <vector>

// Pixel checks shared by the chart's and the window's picture tests.
namespace chartpixels {

inline bool IsBlack(QRgb c) { return c == qRgb(0, 0, 0); }

// Pixels of exactly `colour` within `area`.
inline int CountOf(const QImage& image, QRgb colour, const QRect& area)
{
    int count = 0;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) count += image.pixel(x, y) == colour;
    return count;
}

// Rows (or columns) inside the frame that are black nearly all the way
// across: the axis lines.
inline std::vector<int> AxisLines(const QImage& image, const QRect& plot, bool rows)
{
    std::vector<int> lines;
    const QRect inside = plot.adjusted(1, 1, -1, -1);
    const int first = rows ? inside.top() : inside.left(), last = rows ? inside.bottom() : inside.right();
    const int across = rows ? inside.width() : inside.height();
    for (int i = first; i <= last; ++i) {
        int black = 0;
        for (int j = 0; j < across; ++j)
            black += IsBlack(rows ? image.pixel(inside.left() + j, i) : image.pixel(i, inside.top() + j));
        if (black > across * 9 / 10) lines.push_back(i);
    }
    return lines;
}

// Each pixel as a 2 × 2 block: what enlarging a picture twice gives.
inline QImage EnlargedTwice(const QImage& image)
{
    QImage enlarged(image.size() * 2, QImage::Format_RGB32);
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x) enlarged.setPixel(x, y, image.pixel(x / 2, y / 2));
    return enlarged;
}

// The 2 × 2 blocks, counted from the top left corner, with some but not all
// of their pixels in `colour`. None in a picture enlarged twice; many in one
// drawn at twice the resolution, whose edges fall on odd pixels too.
inline int MixedBlocks(const QImage& image, QRgb colour)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const int in = (image.pixel(x, y) == colour) + (image.pixel(x + 1, y) == colour) +
                           (image.pixel(x, y + 1) == colour) + (image.pixel(x + 1, y + 1) == colour);
            mixed += in != 0 && in != 4;
        }
    return mixed;
}

// The red pixels of column x, top to bottom.
inline std::vector<int> RedRows(const QImage& image, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == qRgb(255, 0, 0)) rows.push_back(y);
    return rows;
}

} // namespace chartpixels
