#pragma once

#include <cstdint>
#include <string_view>

namespace lumidrift {

// The little the game's rules ask of the settings store: booleans and 32-bit
// integers by key, a missing key reading as false or 0. The app's durable
// store stands behind it through SettingsKeyValueStore (settings/), the
// in-memory one of the tools and tests as MemoryKeyValueStore.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual bool getBool(std::string_view key) const = 0;
    virtual std::int32_t getInt(std::string_view key) const = 0;
    virtual void setBool(std::string_view key, bool value) = 0;
    virtual void setInt(std::string_view key, std::int32_t value) = 0;

    // The writes between these two calls are one event (a win's progress and
    // its undo, the daily bonus and its day): a durable store saves them
    // together when the outermost change ends, so that a crash keeps all of
    // them or none. Changes may nest. A store without a disk has nothing to
    // do.
    virtual void beginChange() {}
    virtual void endChange() {}
};

// One event's writes, saved together when this goes out of scope.
class StoreChange {
  public:
    explicit StoreChange(KeyValueStore& store) : store_(store) { store_.beginChange(); }
    ~StoreChange() { store_.endChange(); }
    StoreChange(const StoreChange&) = delete;
    StoreChange& operator=(const StoreChange&) = delete;

  private:
    KeyValueStore& store_;
};

}  // namespace lumidrift
