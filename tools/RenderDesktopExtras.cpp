// Saves three pictures, drawn offscreen:
//   lumetta_render_desktop_extras MENU.png GERMAN.png ZOOMED.png
// MENU.png: the main window after a Run with the default inputs, with the
// chart's context menu open where a right click on the plot opens it.
// GERMAN.png: the chart after the same Run under a German locale, whose
// labels read "0,005" and "-0,2".
// ZOOMED.png: the chart after the same Run, zoomed to the knee as a left drag
// does: the voltage axis at zero current, the current axis along the left
// edge, labels every 0.0005 A.
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "tools/PictureProgram.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"

namespace {

// The window with its open popup menu painted where the menu shows; a menu
// that reaches past the window's edge grows the picture, on white.
QPixmap WindowWithChartMenu(TForm1& form)
{
    const QPoint click = form.Chart1->Layout().plot.center() + QPoint(-60, -20);
    emit form.Chart1->ContextMenuRequested(click);
    QApplication::processEvents();
    const QPixmap window = form.grab();
    const QPixmap menu = form.ChartMenu->grab();
    const QPoint at = form.ChartMenu->pos() - form.mapToGlobal(QPoint(0, 0));
    const QRect bounds = QRect(QPoint(0, 0), window.size()).united(QRect(at, menu.size()));
    QPixmap picture(bounds.size());
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(-bounds.topLeft(), window);
    painter.drawPixmap(at - bounds.topLeft(), menu);
    painter.end();
    form.ChartMenu->hide();
    return picture;
}

} // namespace

int main(int argc, char* argv[])
{
    const TPictureProgram program(argc, argv);
    if (argc != 4) return program.Usage("MENU.png GERMAN.png ZOOMED.png");

    TForm1 form;
    form.show();
    form.Button1Click();
    if (!TPictureProgram::Save(WindowWithChartMenu(form), argv[1])) return 1;
    form.Chart1->ZoomTo({0.32, 0.76, -0.0032, 0.0027});
    QApplication::processEvents();
    if (!TPictureProgram::Save(form.Chart1->grab(), argv[3])) return 1;
    form.DesignAxes1->trigger();

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TForm1 german;
    german.show();
    german.Button1Click();
    return TPictureProgram::Save(german.Chart1->grab(), argv[2]) ? 0 : 1;
}
