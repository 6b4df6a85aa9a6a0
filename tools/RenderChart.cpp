// Writes a PNG of the chart as the main window shows it after a Run with the
// default inputs: 400 × 321 pixels, offscreen.
//   lumetta_render_chart <out.png>
#include "tests/support/DefaultRunChart.h"
#include "tools/PictureProgram.h"
#include "ui/chart/Chart.h"

int main(int argc, char** argv)
{
    const TPictureProgram program(argc, argv);
    if (argc != 2) return program.Usage("<out.png>");

    TChart chart;
    MakeDefaultRunChart(chart);
    return TPictureProgram::Save(chart.grab(), argv[1]) ? 0 : 1;
}
