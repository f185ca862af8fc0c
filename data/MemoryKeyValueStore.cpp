/*
 * Keeps each key in at most one of two maps, because a write under one type erases the other
 * type's entry.
 */
#include "data/MemoryKeyValueStore.h"

namespace lumidrift {

bool MemoryKeyValueStore::getBool(std::string_view key) const {
    auto found = bools_.find(key);
    return found != bools_.end() && found->second;
}

std::int32_t MemoryKeyValueStore::getInt(std::string_view key) const {
    // An absent key, or one last written as a bool, reads as 0.
    auto found = ints_.find(key);
    return found == ints_.end() ? 0 : found->second;
}

void MemoryKeyValueStore::setBool(std::string_view key, bool value) {
    ints_.erase(std::string(key));
    bools_.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::setInt(std::string_view key, std::int32_t value) {
    bools_.erase(std::string(key));
    ints_.insert_or_assign(std::string(key), value);
}

}  // namespace lumidrift
