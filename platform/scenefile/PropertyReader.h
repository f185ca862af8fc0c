#pragma once

#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/device/Renderer.h"

namespace lumi {

// The numbers a property takes; NaN and infinities are never in a range.
struct NumberRange {
    float min;
    float max;

    bool holds(float value) const { return value >= min && value <= max; }
    // "from -64 to 64", or "that is finite" for the range of every finite number.
    std::string describe() const;
};

inline constexpr NumberRange kAnyFiniteNumber{-3.4e38f, 3.4e38f};

// Text from a file as an error message shows it: bytes that cannot be
// printed as escapes, and a long text cut in the middle, so the message
// stays one short line whatever the file holds.
std::string shownInMessage(std::string_view text, std::size_t limit = 80);

// Reads the properties of one node object of a scene file, checking each
// value's shape, and remembers which it read so that a misspelt property is
// reported instead of silently ignored.
class PropertyReader {
  public:
    PropertyReader(const nlohmann::json& object, std::string fileName, std::string pointer);

    bool has(const std::string& key);
    std::string string(const std::string& key);
    float number(const std::string& key, NumberRange range);
    // A whole number that fits an int.
    int integer(const std::string& key);
    bool boolean(const std::string& key);
    std::uint8_t byte(const std::string& key);
    Vec2 vec2(const std::string& key, NumberRange range);
    // Width and height from 0 to the longest length a scene file may give.
    Size size(const std::string& key);
    // Every value within the lengths a scene file may give.
    Rect rect(const std::string& key);
    Color3B color3(const std::string& key);
    Color4B color4(const std::string& key);
    TextAlign align(const std::string& key);
    // The scale: one number for both axes or [x, y], within the scale limit.
    Vec2 scale(const std::string& key);
    const nlohmann::json& raw(const std::string& key);

    // Throws for every property that was not read.
    void rejectUnread() const;
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    const std::string& fileName() const { return fileName_; }
    std::string pointerTo(const std::string& key) const { return pointer_ + "/" + key; }

  private:
    const nlohmann::json& value(const std::string& key);
    std::vector<float> numbers(const std::string& key, std::size_t count, const std::string& shape,
                               NumberRange range);

    const nlohmann::json& object_;
    std::string fileName_;
    std::string pointer_;
    std::set<std::string> read_;
};

}  // namespace lumi
