/*
 * Holds the settings as one JSON object in memory and keeps a file in step with it. A setter goes
 * through store(), which changes the object and calls save(), at once or at the end of the
 * outermost batch. save() turns the whole object into text and posts it to the writer. The writer
 * calls nothing back: collectSaves() polls it on later calls or from frame tasks, updates unsaved_
 * and passes failures to failed().
 */
#include "platform/services/SettingsStore.h"

#include <limits>
#include <stdexcept>

#include "platform/services/SettingsFile.h"
#include "platform/services/Utf8.h"

namespace lumi {
namespace {

// Unsigned values are tested first because get<std::int64_t> would wrap a huge one:
// 18446744073709551615 would turn into -1 and seem to fit. A fraction is neither kind and is
// refused.
bool fitsInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (!value.is_number_integer()) {
        return false;
    }
    auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// The path is captured by copy, so the writer's thread never touches the store's members.
SettingsWriter::Write writingTo(const std::filesystem::path& file) {
    return [file](const std::string& image) { return writeSettingsImage(file, image); };
}

SettingsStore*& installedStore() {
    static SettingsStore* store = nullptr;
    return store;
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
    if (installedStore() == nullptr) {
        throw std::logic_error("the settings store is used before it is installed");
    }
    return *installedStore();
}

SettingsStore::Installation::Installation(SettingsStore& store)
    : installed_(installedStore(), &store) {}

// file_ is declared before writer_, so it is already set when writingTo copies it.
SettingsStore::SettingsStore(const DataDir& dataDir, SettingsWriter::Write write)
    : file_(dataDir.file(fileName)), writer_(write ? std::move(write) : writingTo(file_)) {
    LoadedSettings loaded = loadSettingsFile(file_, report_);
    values_ = std::move(loaded.values);
    safeToSave_ = loaded.safeToSave;
    refusal_ = std::move(loaded.refusal);
}

SettingsStore::~SettingsStore() {
    // Too late to tell the player, who has left; the log still hears of it.
    writer_.waitUntilIdle();
    // Cleared before the last collection, so that tellFailure() returns early.
    saveFailureListener_ = nullptr;
    collectSaves();
}

bool SettingsStore::getBoolForKey(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::int32_t SettingsStore::getIntegerForKey(std::string_view key,
                                             std::int32_t defaultValue) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr || !fitsInt32(*value)) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

void SettingsStore::setBoolForKey(std::string_view key, bool value) {
    store(key, value);
}

void SettingsStore::setIntegerForKey(std::string_view key, std::int32_t value) {
    store(key, value);
}

const nlohmann::json* SettingsStore::find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &*found;
}

void SettingsStore::store(std::string_view key, nlohmann::json value) {
    if (!isValidUtf8(key)) {
        report_.reportOnce("settings key is not UTF-8 and is not stored");
        return;
    }
    // A value the file already holds is not written again: screens store the
    // stock they read on every visit. After a failed save, or while one is
    // under way, the file may lack any value, so every write saves.
    collectSaves();
    const nlohmann::json* held = find(key);
    // Within a batch a repeated value may return here too; the write that first changed it has
    // already set batchWritten_.
    if (held != nullptr && *held == value && !unsaved_) {
        return;
    }
    values_[std::string(key)] = std::move(value);
    if (openBatches_ > 0) {
        batchWritten_ = true;
        return;
    }
    save();
}

void SettingsStore::beginBatch() {
    ++openBatches_;
}

void SettingsStore::endBatch() {
    // An end without a begin is ignored. With two batches open, the first end takes the count from
    // 2 to 1 and returns, the second reaches 0 and saves.
    if (openBatches_ == 0 || --openBatches_ > 0 || !batchWritten_) {
        return;
    }
    batchWritten_ = false;
    save();
}

void SettingsStore::save() {
    // Set before the early returns, so that after a refused save even an unchanged value tries
    // again.
    unsaved_ = true;
    // An older image may still be in the writer; its success must not mark these newer values as
    // saved.
    awaitingWriter_ = false;
    if (!safeToSave_) {
        // No log line, since loading has already reported the refusal.
        failed({}, refusal_);
        return;
    }
    std::string text = settingsText(values_);
    if (text.size() > maxSettingsBytes) {
        failed("settings not saved: they would be larger than 64 MB",
               "the settings would be larger than 64 MB");
        return;
    }
    writer_.post(std::move(text));
    // Set before collecting: a writer without its own thread has finished by now, and
    // collectSaves() would otherwise leave unsaved_ true.
    awaitingWriter_ = true;
    if (collectSaves()) {
        watchSaves();
    }
}

void SettingsStore::waitForSaves() {
    writer_.waitUntilIdle();
    collectSaves();
}

bool SettingsStore::collectSaves() {
    SettingsWriter::Progress progress = writer_.takeProgress();
    if (progress.idle && awaitingWriter_) {
        awaitingWriter_ = false;
        unsaved_ = !progress.lastSaved;
    }
    // A failure can arrive although a later image was saved; it is still told, while unsaved_ is
    // already false.
    if (progress.failure) {
        failed(progress.failure->logLine, progress.failure->reason);
    }
    return !progress.idle;
}

void SettingsStore::setFrameTasks(FrameTasks tasks) {
    frameTasks_ = std::move(tasks);
    if (collectSaves()) {
        watchSaves();
    }
}

// At most one task is queued at a time; each queues the next until the writer is idle.
void SettingsStore::watchSaves() {
    if (!frameTasks_ || watching_) {
        return;
    }
    watching_ = true;
    frameTasks_([self = std::weak_ptr<SettingsStore*>(self_)] {
        if (std::shared_ptr<SettingsStore*> store = self.lock()) {
            (*store)->watching_ = false;
            if ((*store)->collectSaves()) {
                (*store)->watchSaves();
            }
        }
    });
}

void SettingsStore::failed(const std::string& logLine, const std::string& reason) {
    if (!logLine.empty()) {
        report_.reportOnce(logLine);
    }
    // The first reason is kept until a listener exists to hear it.
    if (failureReason_.empty()) {
        failureReason_ = reason;
    }
    tellFailure();
}

void SettingsStore::setSaveFailureListener(SaveFailureListener listener) {
    saveFailureListener_ = std::move(listener);
    tellFailure();
}

void SettingsStore::tellFailure() {
    if (failureTold_ || failureReason_.empty() || !saveFailureListener_) {
        return;
    }
    // Set before the call, so a listener that writes a setting and fails again is not called a
    // second time.
    failureTold_ = true;
    saveFailureListener_(failureReason_);
}

}  // namespace lumi
