/*
 * Ties the owner's lifetime to the mailbox that running threads share: once the owner is cleared
 * under the lock, a late result is dropped.
 */
#include "ui/measured/BackgroundWork.h"

TBackgroundWork::TBackgroundWork(QObject& owner) : mailbox_(std::make_shared<TMailbox>(&owner)) {}

TBackgroundWork::~TBackgroundWork()
{
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->owner = nullptr;
}
