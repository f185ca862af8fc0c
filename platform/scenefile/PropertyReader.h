#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/device/Renderer.h"

namespace lumi {

// Reads the properties of one node object of a scene file, checking each
// value's shape, and remembers which it read so that a misspelt property is
// reported instead of silently ignored.
class PropertyReader {
  public:
    PropertyReader(const nlohmann::json& object, std::string fileName, std::string pointer);

    bool has(const std::string& key);
    std::string string(const std::string& key);
    float number(const std::string& key);
    int integer(const std::string& key);
    bool boolean(const std::string& key);
    std::uint8_t byte(const std::string& key);
    Vec2 vec2(const std::string& key);
    Size size(const std::string& key);
    Rect rect(const std::string& key);
    Color3B color3(const std::string& key);
    Color4B color4(const std::string& key);
    TextAlign align(const std::string& key);
    // The scale: one number for both axes or [x, y].
    Vec2 scale(const std::string& key);
    const nlohmann::json& raw(const std::string& key);

    // Throws for every property that was not read.
    void rejectUnread() const;
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    const std::string& fileName() const { return fileName_; }
    std::string pointerTo(const std::string& key) const { return pointer_ + "/" + key; }

  private:
    const nlohmann::json& value(const std::string& key);
    std::vector<float> numbers(const std::string& key, std::size_t count, const std::string& shape);

    const nlohmann::json& object_;
    std::string fileName_;
    std::string pointer_;
    std::set<std::string> read_;
};

}  // namespace lumi
