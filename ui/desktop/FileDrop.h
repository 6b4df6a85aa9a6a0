#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Takes a file dropped anywhere on a window: on the window and on each of
// its controls, including those that take drops of their own (an input field
// would insert the file's name as text). A drop that carries no local file
// is left to the control. The first local file goes to `open` once the drop
// has ended, from the event loop, so that a box it shows never holds the
// program the file came from.
class TFileDrop : public QObject {
    Q_OBJECT

public:
    // Watches `window` and every control it holds now; `window` must outlive
    // this object.
    TFileDrop(QWidget& window, std::function<void(const QString& path)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};
