/*
 * Forwards typed reads and writes straight to the settings store it was given, and maps the start
 * and end of a change onto that store's batch, keeping no values of its own.
 */
#include "settings/SettingsKeyValueStore.h"

namespace lumidrift {

bool SettingsKeyValueStore::getBool(std::string_view key) const {
    return store_.getBoolForKey(key);
}

std::int32_t SettingsKeyValueStore::getInt(std::string_view key) const {
    return store_.getIntegerForKey(key);
}

void SettingsKeyValueStore::setBool(std::string_view key, bool value) {
    store_.setBoolForKey(key, value);
}

void SettingsKeyValueStore::setInt(std::string_view key, std::int32_t value) {
    store_.setIntegerForKey(key, value);
}

void SettingsKeyValueStore::beginChange() {
    store_.beginBatch();
}

void SettingsKeyValueStore::endChange() {
    store_.endBatch();
}

}  // namespace lumidrift
