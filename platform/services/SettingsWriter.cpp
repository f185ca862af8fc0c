#include "platform/services/SettingsWriter.h"

#include <cstring>

#include "platform/services/DurableFile.h"

namespace lumi {
namespace {

// "No space left on device" in the middle of a sentence; a word in capitals
// ("I/O error") stays as it is.
std::string lowerFirst(std::string text) {
    // Spelled out rather than std::isupper, which follows the locale.
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::optional<SaveFailure> writeSettingsImage(const std::filesystem::path& file,
                                              const std::string& image) {
    std::error_code folderError;
    std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        return SaveFailure{
            "cannot create the data folder " + file.parent_path().string() + ": " +
                folderError.message(),
            "the data folder can't be made (" + lowerFirst(folderError.message()) + ")"};
    }
    if (std::optional<FileError> error = replaceFileDurably(file, image)) {
        return SaveFailure{"settings not saved: " + error->message(),
                           lowerFirst(std::strerror(error->error))};
    }
    return std::nullopt;
}

SettingsWriter::SettingsWriter(Write write, bool ownThread)
    : write_(std::move(write)), ownThread_(ownThread) {}

SettingsWriter::~SettingsWriter() {
    if (!thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SettingsWriter::post(std::string image) {
    std::unique_lock lock(mutex_);
    waiting_ = std::move(image);
    if (!ownThread_) {
        writeNext(lock);
        return;
    }
    // Started with the first image: a run that changes nothing, as most
    // launches of the title do, makes no thread.
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void SettingsWriter::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

SettingsWriter::Progress SettingsWriter::takeProgress() {
    std::lock_guard lock(mutex_);
    Progress progress{!waiting_ && !writing_, lastSaved_, std::move(failure_)};
    failure_.reset();
    return progress;
}

void SettingsWriter::run() {
    std::unique_lock lock(mutex_);
    // An image still waiting when the writer is told to stop is written first.
    while (true) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) {
            return;
        }
        writeNext(lock);
    }
}

void SettingsWriter::writeNext(std::unique_lock<std::mutex>& lock) {
    std::string image = std::move(*waiting_);
    waiting_.reset();
    writing_ = true;
    lock.unlock();
    std::optional<SaveFailure> failed = write_(image);
    lock.lock();
    writing_ = false;
    lastSaved_ = !failed;
    if (failed && !failure_) {
        failure_ = std::move(failed);
    }
    changed_.notify_all();
}

}  // namespace lumi
