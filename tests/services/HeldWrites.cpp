/*
 * Holds writes at a gate with one mutex and one condition variable: pass records the image and
 * wakes the waiting test, then sleeps until open lets it go on.
 */
#include "tests/services/HeldWrites.h"

lumi::SettingsWriter::Write HeldWrites::write() {
    return [this](const std::string& image) { return pass(image); };
}

void HeldWrites::waitUntilArrived(std::size_t writes) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this, writes] { return images_.size() >= writes; });
}

void HeldWrites::open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
}

void HeldWrites::failWith(std::optional<lumi::SaveFailure> failure) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(failure);
}

std::vector<std::string> HeldWrites::images() {
    std::lock_guard lock(mutex_);
    return images_;
}

std::optional<lumi::SaveFailure> HeldWrites::pass(const std::string& image) {
    std::unique_lock lock(mutex_);
    images_.push_back(image);
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    // Read after the wait, so a failure set while the write is held still applies to it.
    if (failure_) {
        return failure_;
    }
    // Keeps the file work outside the lock, so the test's calls are not blocked by it.
    lock.unlock();
    return lumi::writeSettingsImage(file_, image);
}
