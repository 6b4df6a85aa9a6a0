// The icons the desktop entry installs against the 32 × 32 design.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "ui/desktop/ProgramIcon.h"

namespace {

// QStringLiteral needs a string literal, so the build must define the macro with its quotes.
const QString kIconDir = QStringLiteral(LUMETTA_ICON_DIR);

QImage Design() { return ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32); }

// Pixels that differ from the design enlarged `factor` times, each design
// pixel a solid square; fully transparent pixels count as equal whatever
// their colour.
int Mismatches(const QImage& image, int factor)
{
    const QImage design = Design();
    int mismatches = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Integer division maps each block back to its design pixel: with factor 8, x from 16
            // to 23 reads column 2. An image larger than 32 × factor would read outside the
            // design.
            const QRgb a = image.pixel(x, y), b = design.pixel(x / factor, y / factor);
            if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
            mismatches += a != b;
        }
    return mismatches;
}

class InstalledPng : public ::testing::TestWithParam<int> {};

TEST_P(InstalledPng, IsTheDesignEnlargedPixelForPixel)
{
    const int size = GetParam();
    QImage png;
    // These must be ASSERTs: an image that failed to load has no pixels and would count no
    // mismatches.
    ASSERT_TRUE(png.load(kIconDir + QStringLiteral("/lumetta-%1.png").arg(size)));
    ASSERT_EQ(png.size(), QSize(size, size));
    // The factor is a whole number only for multiples of 32, which any new size must be.
    EXPECT_EQ(Mismatches(png.convertToFormat(QImage::Format_ARGB32), size / 32), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, InstalledPng, ::testing::Values(32, 64, 128, 256),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(InstalledSvg, DrawsTheDesignAtAnySize)
{
    QSvgRenderer svg(kIconDir + QStringLiteral("/lumetta.svg"));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 32, 32));
    for (int factor : {1, 3, 8}) {
        SCOPED_TRACE(factor);
        QImage image(QSize(32, 32) * factor, QImage::Format_ARGB32);
        // A new QImage holds uninitialised memory, and the drawing may leave parts of it
        // untouched.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        // Painting must be finished before the pixels are read.
        painter.end();
        EXPECT_EQ(Mismatches(image, factor), 0);
    }
}

} // namespace
