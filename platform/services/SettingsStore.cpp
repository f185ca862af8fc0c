#include "platform/services/SettingsStore.h"

#include <limits>
#include <stdexcept>

#include "platform/services/DurableFile.h"
#include "platform/services/SettingsFile.h"
#include "platform/services/Utf8.h"

namespace lumi {
namespace {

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

}  // namespace

namespace {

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

void SettingsStore::setInstance(SettingsStore* store) {
    installedStore() = store;
}

SettingsStore::SettingsStore(const DataDir& dataDir) : file_(dataDir.file(fileName)) {
    LoadedSettings loaded = loadSettingsFile(file_, report_);
    values_ = std::move(loaded.values);
    safeToSave_ = loaded.safeToSave;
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
    // stock they read on every visit, and each save waits for the disk. After
    // a failed save the file may lack any value, so every write saves.
    const nlohmann::json* held = find(key);
    if (held != nullptr && *held == value && !unsaved_) {
        return;
    }
    values_[std::string(key)] = std::move(value);
    save();
}

void SettingsStore::save() {
    unsaved_ = true;
    if (!safeToSave_) {
        return;
    }
    std::error_code folderError;
    std::filesystem::create_directories(file_.parent_path(), folderError);
    if (folderError) {
        report_.reportOnce("cannot create the data folder " + file_.parent_path().string() + ": " +
                           folderError.message());
        return;
    }
    if (std::optional<FileError> error = replaceFileDurably(file_, settingsText(values_))) {
        report_.reportOnce("settings not saved: " + error->message());
        return;
    }
    unsaved_ = false;
}

}  // namespace lumi
