#include "tools/PictureProgram.h"

#include <QString>
#include <cstdio>

#include "ui/desktop/ApplicationSetup.h"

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
