// Saves the whole X screen to a PNG and prints how many pixels have one
// colour, pure red (the curve's colour) unless another is given as RRGGBB, so
// that a shell script can tell whether something was drawn.
// Usage: lumetta_screen_grab <out.png> [RRGGBB]
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    char* end = nullptr;
    const unsigned long colour = argc == 3 ? std::strtoul(argv[2], &end, 16) : 0xff0000;
    if (argc < 2 || argc > 3 || (argc == 3 && (std::strlen(argv[2]) != 6 || *end != '\0'))) {
        std::fprintf(stderr, "usage: %s <out.png> [RRGGBB]\n", argv[0]);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 1;
    const QImage image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[1]))) return 1;
    const QRgb wanted = qRgb((colour >> 16) & 0xff, (colour >> 8) & 0xff, colour & 0xff);
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) count += line[x] == wanted;
    }
    std::printf("%ld\n", count);
    return 0;
}
