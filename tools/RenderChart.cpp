// Writes a PNG of the chart as the main window shows it after a Run with the
// default inputs: 400 × 321 pixels, offscreen.
//   lumetta_render_chart <out.png>
#include <cstdio>

#include <QApplication>
#include <QPixmap>

#include "tests/support/DefaultRunChart.h"
#include "ui/chart/Chart.h"
#include "ui/desktop/ApplicationSetup.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    appsetup::PreferOffscreenPlatform();
    QApplication app(argc, argv);
    const TQtTranslations qtTexts = appsetup::PrepareApplication();

    TChart chart;
    MakeDefaultRunChart(chart);
    if (!chart.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
