#include "ui/desktop/FileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace {

// The first local file a drag carries, empty for none.
QString LocalFile(const QMimeData* data)
{
    if (data == nullptr) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

TFileDrop::TFileDrop(QWidget& window, std::function<void(const QString&)> open) : open_(std::move(open))
{
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // Controls that take drops get them before the window: an input field
    // takes any text, and a file's drag carries its name as text too.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->acceptDrops()) child->installEventFilter(this);
}

bool TFileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (LocalFile(drag->mimeData()).isEmpty()) break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = LocalFile(drop->mimeData());
        if (path.isEmpty()) break;
        drop->acceptProposedAction();
        QTimer::singleShot(0, this, [this, path] { open_(path); });
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
