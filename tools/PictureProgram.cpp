/*
 * Common ground for programs that write pictures of windows: it sets up the application, reports
 * usage, composes pixmaps and saves them as PNG. WithCaption grabs a window's contents and paints
 * a title bar above them, SideBySide joins two pictures on white, and Save reports a failed write
 * on standard error and returns false.
 */
#include "tools/PictureProgram.h"

#include <QColor>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "ui/desktop/ApplicationSetup.h"

// Qt picks its platform when the application object is constructed, so this has to run before
// that.
TPictureProgram::TOffscreenByDefault::TOffscreenByDefault() { appsetup::PreferOffscreenPlatform(); }

TPictureProgram::TPictureProgram(int& argc, char** argv)
    : application_(argc, argv), translations_(appsetup::PrepareApplication()), program_(argv[0])
{
}

int TPictureProgram::Usage(const char* arguments) const
{
    std::fprintf(stderr, "usage: %s %s\n", program_, arguments);
    return 2;
}

bool TPictureProgram::Save(const QPixmap& picture, const char* path)
{
    if (picture.save(QString::fromLocal8Bit(path), "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

QPixmap WithCaption(QWidget& window)
{
    const QPixmap client = window.grab();
    const int bar = window.fontMetrics().height() + 10;
    QPixmap framed(client.width(), bar + client.height());
    framed.fill(QColor(0x3c, 0x3c, 0x3c));
    QPainter painter(&framed);
    painter.setPen(Qt::white);
    painter.setFont(window.font());
    painter.drawText(QRect(0, 0, client.width(), bar), Qt::AlignCenter, window.windowTitle());
    painter.drawPixmap(0, bar, client);
    return framed;
}

QPixmap SideBySide(const QPixmap& left, const QPixmap& right, int gap)
{
    // Three gaps across and two down: widths 100 and 50 with a gap of 10 make 180. The shorter
    // picture is aligned at the top.
    QPixmap picture(gap + left.width() + gap + right.width() + gap,
                    gap + std::max(left.height(), right.height()) + gap);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(gap, gap, left);
    painter.drawPixmap(gap + left.width() + gap, gap, right);
    return picture;
}
