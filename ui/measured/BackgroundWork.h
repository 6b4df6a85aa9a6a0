#pragma once

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

// Work for a QObject of the window, each piece on a thread of its own that
// nothing waits for: not the window, not its closing, not the application's
// end. A read may hang on a named pipe without a writer and a fit of ten
// million points may take seconds; quitting must still be quick. (Qt's
// global thread pool is waited for when the application ends.) A result
// comes back through the owner's event loop; once the owner is gone, results
// of work still under way go nowhere, and the work ends unheard on its own
// copies of its data.
class TBackgroundWork {
public:
    // `owner` lives on the window's thread and must outlive this object.
    explicit TBackgroundWork(QObject& owner);
    ~TBackgroundWork();
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    // Runs `work()` on a new thread, then `deliver(result)` on the owner's
    // thread through its event loop, unless the owner is gone by then.
    // `work` must touch nothing but what it holds and must not throw.
    // Throws std::system_error when no thread can be had.
    template <typename TWork, typename TDeliver>
    void Start(TWork work, TDeliver deliver)
    {
        ++mailbox_->unfinished;
        try {
            std::thread([mailbox = mailbox_, work = std::move(work), deliver = std::move(deliver)]() mutable {
                auto result = std::make_shared<decltype(work())>(work());
                // Under the lock the owner cannot be destroyed; an event
                // posted to it and not yet delivered goes with it.
                const std::lock_guard lock(mailbox->mutex);
                --mailbox->unfinished;
                if (!mailbox->owner) return;
                QMetaObject::invokeMethod(
                    mailbox->owner, [deliver = std::move(deliver), result]() mutable { deliver(std::move(*result)); },
                    Qt::QueuedConnection);
            }).detach();
        } catch (...) {
            --mailbox_->unfinished;
            throw;
        }
    }

    // How many pieces of work have not yet ended, readable after the owner
    // is gone: what a test waits for.
    std::shared_ptr<const std::atomic<int>> Unfinished() const
    {
        return std::shared_ptr<const std::atomic<int>>(mailbox_, &mailbox_->unfinished);
    }

private:
    // The owner while it lives, null after.
    struct TMailbox {
        explicit TMailbox(QObject* o) : owner(o) {}
        std::mutex mutex;
        QObject* owner;
        std::atomic<int> unfinished = 0;
    };

    std::shared_ptr<TMailbox> mailbox_;
};
