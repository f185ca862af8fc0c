/*
 * Turns the JSON values of one object into checked C++ values. A getter fetches its value by key,
 * which also records the key as read, then tests type and range; a mismatch ends in fail(), which
 * throws a SceneFileError naming the file, the place and the expected shape. Callers ask has()
 * first for optional keys and call rejectUnread() last, once everything known has been read, so
 * that leftover keys are reported.
 */
#include "platform/scenefile/PropertyReader.h"

#include <climits>
#include <cstdio>
#include <sstream>

#include "platform/scenefile/SceneFileError.h"
#include "platform/scenefile/SceneFileLimits.h"

namespace lumi {

namespace {

constexpr NumberRange kLengths{-kMaxSceneLength, kMaxSceneLength};
constexpr NumberRange kSizes{0, kMaxSceneLength};
constexpr NumberRange kScales{-kMaxSceneScale, kMaxSceneScale};

std::string escaped(std::string_view text) {
    std::string result;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Room for four characters and the terminating zero: a tab becomes \x09.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            result += escape;
        } else {
            result.push_back(c);
        }
    }
    return result;
}

// Moves a cut off the continuation bytes of a UTF-8 character.
std::size_t characterStart(std::string_view text, std::size_t at) {
    // Bytes of the form 10xxxxxx continue a character, so the cut steps back to its lead byte; a
    // cut at 0 or at the end stays.
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) {
        --at;
    }
    return at;
}

bool wholeNumberWithin(const nlohmann::json& v, long long min, long long max) {
    // 3.0 is stored as a floating-point number and is refused here.
    if (!v.is_number_integer()) {
        return false;
    }
    // Compared as unsigned, so a value above the signed range is refused instead of wrapping to a
    // negative one. min is not tested: the callers pass 0 or less.
    if (v.is_number_unsigned()) {
        return v.get<unsigned long long>() <= static_cast<unsigned long long>(max);
    }
    return v.get<long long>() >= min && v.get<long long>() <= max;
}

}  // namespace

std::string NumberRange::describe() const {
    if (min == kAnyFiniteNumber.min && max == kAnyFiniteNumber.max) {
        return "that is finite";
    }
    // A stream prints 64 as "64", where std::to_string would give "64.000000".
    std::ostringstream text;
    text << "from " << min << " to " << max;
    return text.str();
}

std::string shownInMessage(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return escaped(text);
    }
    // A third of the limit goes to the start and the rest to the end: for 100 bytes and a limit of
    // 80, bytes 0 to 25 and 46 to 99 stay. The cuts are made before escaping, so escapes can make
    // the result longer than the limit.
    std::size_t head = characterStart(text, limit / 3);
    std::size_t tail = characterStart(text, text.size() - (limit - limit / 3));
    return escaped(text.substr(0, head)) + "..." + escaped(text.substr(tail));
}

// Keeps a reference to object, which must outlive the reader.
PropertyReader::PropertyReader(const nlohmann::json& object, std::string fileName,
                               std::string pointer)
    : object_(object), fileName_(std::move(fileName)), pointer_(std::move(pointer)) {}

void PropertyReader::fail(const std::string& key, const std::string& problem) const {
    // An empty key blames the object itself; the root's pointer is empty and shows as "/".
    std::string where = key.empty() ? pointer_ : pointerTo(key);
    throw SceneFileError(shownInMessage(fileName_) + ": " +
                         (where.empty() ? "/" : shownInMessage(where, 120)) + ": " + problem);
}

bool PropertyReader::has(const std::string& key) {
    if (!object_.contains(key)) {
        return false;
    }
    // Asking counts as reading, so rejectUnread() passes a key that was only tested.
    read_.insert(key);
    return true;
}

const nlohmann::json& PropertyReader::value(const std::string& key) {
    read_.insert(key);
    // at() throws the JSON library's own exception when the key is absent, not a SceneFileError.
    return object_.at(key);
}

const nlohmann::json& PropertyReader::raw(const std::string& key) {
    return value(key);
}

std::string PropertyReader::string(const std::string& key) {
    const auto& v = value(key);
    if (!v.is_string()) {
        fail(key, "expected a string");
    }
    return v.get<std::string>();
}

float PropertyReader::number(const std::string& key, NumberRange range) {
    const auto& v = value(key);
    if (!v.is_number() || !range.holds(v.get<float>())) {
        fail(key, "expected a number " + range.describe());
    }
    return v.get<float>();
}

int PropertyReader::integer(const std::string& key) {
    const auto& v = value(key);
    if (!wholeNumberWithin(v, INT_MIN, INT_MAX)) {
        fail(key, "expected a whole number from " + std::to_string(INT_MIN) + " to " +
                      std::to_string(INT_MAX));
    }
    return v.get<int>();
}

bool PropertyReader::boolean(const std::string& key) {
    const auto& v = value(key);
    if (!v.is_boolean()) {
        fail(key, "expected true or false");
    }
    return v.get<bool>();
}

std::uint8_t PropertyReader::byte(const std::string& key) {
    const auto& v = value(key);
    if (!wholeNumberWithin(v, 0, 255)) {
        fail(key, "expected a whole number from 0 to 255");
    }
    return static_cast<std::uint8_t>(v.get<int>());
}

std::vector<float> PropertyReader::numbers(const std::string& key, std::size_t count,
                                           const std::string& shape, NumberRange range) {
    const auto& v = value(key);
    const std::string expected = "expected " + shape + " of numbers " + range.describe();
    if (!v.is_array() || v.size() != count) {
        fail(key, expected);
    }
    std::vector<float> result;
    for (const auto& item : v) {
        if (!item.is_number() || !range.holds(item.get<float>())) {
            fail(key, expected);
        }
        result.push_back(item.get<float>());
    }
    return result;
}

Vec2 PropertyReader::vec2(const std::string& key, NumberRange range) {
    auto n = numbers(key, 2, "[x, y]", range);
    return {n[0], n[1]};
}

Size PropertyReader::size(const std::string& key) {
    auto n = numbers(key, 2, "[width, height]", kSizes);
    return {n[0], n[1]};
}

Rect PropertyReader::rect(const std::string& key) {
    auto n = numbers(key, 4, "[x, y, width, height]", kLengths);
    return {{n[0], n[1]}, {n[2], n[3]}};
}

Color3B PropertyReader::color3(const std::string& key) {
    // A fourth number is accepted and checked, then dropped.
    Color4B color = color4(key);
    return {color.r, color.g, color.b};
}

Color4B PropertyReader::color4(const std::string& key) {
    const auto& v = value(key);
    const std::string shape = "[red, green, blue] or [red, green, blue, alpha] of 0 to 255";
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        fail(key, "expected " + shape);
    }
    // Alpha stays 255 when three numbers are given: [10, 20, 30] becomes 10, 20, 30, 255.
    std::uint8_t channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!wholeNumberWithin(v[i], 0, 255)) {
            fail(key, "expected " + shape);
        }
        channels[i] = static_cast<std::uint8_t>(v[i].get<int>());
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

TextAlign PropertyReader::align(const std::string& key) {
    std::string name = string(key);
    if (name == "left") {
        return TextAlign::Left;
    }
    if (name == "center") {
        return TextAlign::Center;
    }
    if (name == "right") {
        return TextAlign::Right;
    }
    // fail() never returns, so no value is needed after it.
    fail(key, "expected \"left\", \"center\" or \"right\"");
}

Vec2 PropertyReader::scale(const std::string& key) {
    const auto& v = value(key);
    // A single number outside the range falls through to numbers(), which refuses it as not an
    // array and words the error for both forms.
    if (v.is_number() && kScales.holds(v.get<float>())) {
        return {v.get<float>(), v.get<float>()};
    }
    auto n = numbers(key, 2, "a number or [x, y]", kScales);
    return {n[0], n[1]};
}

void PropertyReader::rejectUnread() const {
    for (const auto& [key, item] : object_.items()) {
        if (!read_.contains(key)) {
            // Throws, so the first unread key ends the loop.
            fail(key, "unknown property \"" + shownInMessage(key) + "\"");
        }
    }
}

}  // namespace lumi
