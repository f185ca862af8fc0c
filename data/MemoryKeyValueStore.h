#pragma once

#include <map>
#include <string>

#include "data/KeyValueStore.h"

namespace lumidrift {

// A settings store that lives only as long as the object: for the level
// tools, the solver's trial moves and the tests.
class MemoryKeyValueStore final : public KeyValueStore {
  public:
    bool getBool(std::string_view key) const override;
    std::int32_t getInt(std::string_view key) const override;
    void setBool(std::string_view key, bool value) override;
    void setInt(std::string_view key, std::int32_t value) override;

  private:
    // A key written as one type and read as the other reads as its default,
    // as a typed store would give it.
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, std::int32_t, std::less<>> ints_;
};

}  // namespace lumidrift
