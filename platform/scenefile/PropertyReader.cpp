#include "platform/scenefile/PropertyReader.h"

#include <cmath>

#include "platform/scenefile/SceneFileError.h"

namespace lumi {

PropertyReader::PropertyReader(const nlohmann::json& object, std::string fileName,
                               std::string pointer)
    : object_(object), fileName_(std::move(fileName)), pointer_(std::move(pointer)) {}

void PropertyReader::fail(const std::string& key, const std::string& problem) const {
    std::string where = key.empty() ? pointer_ : pointerTo(key);
    throw SceneFileError(fileName_ + ": " + (where.empty() ? "/" : where) + ": " + problem);
}

bool PropertyReader::has(const std::string& key) {
    if (!object_.contains(key)) {
        return false;
    }
    read_.insert(key);
    return true;
}

const nlohmann::json& PropertyReader::value(const std::string& key) {
    read_.insert(key);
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

float PropertyReader::number(const std::string& key) {
    const auto& v = value(key);
    if (!v.is_number()) {
        fail(key, "expected a number");
    }
    return v.get<float>();
}

int PropertyReader::integer(const std::string& key) {
    const auto& v = value(key);
    if (!v.is_number_integer()) {
        fail(key, "expected a whole number");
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
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 255) {
        fail(key, "expected a whole number from 0 to 255");
    }
    return static_cast<std::uint8_t>(v.get<int>());
}

std::vector<float> PropertyReader::numbers(const std::string& key, std::size_t count,
                                           const std::string& shape) {
    const auto& v = value(key);
    if (!v.is_array() || v.size() != count) {
        fail(key, "expected " + shape);
    }
    std::vector<float> result;
    for (const auto& item : v) {
        if (!item.is_number()) {
            fail(key, "expected " + shape);
        }
        result.push_back(item.get<float>());
    }
    return result;
}

Vec2 PropertyReader::vec2(const std::string& key) {
    auto n = numbers(key, 2, "[x, y]");
    return {n[0], n[1]};
}

Size PropertyReader::size(const std::string& key) {
    auto n = numbers(key, 2, "[width, height]");
    if (n[0] < 0 || n[1] < 0) {
        fail(key, "a size cannot be negative");
    }
    return {n[0], n[1]};
}

Rect PropertyReader::rect(const std::string& key) {
    auto n = numbers(key, 4, "[x, y, width, height]");
    return {{n[0], n[1]}, {n[2], n[3]}};
}

Color3B PropertyReader::color3(const std::string& key) {
    Color4B color = color4(key);
    return {color.r, color.g, color.b};
}

Color4B PropertyReader::color4(const std::string& key) {
    const auto& v = value(key);
    const std::string shape = "[red, green, blue] or [red, green, blue, alpha] of 0 to 255";
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        fail(key, "expected " + shape);
    }
    std::uint8_t channels[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number_integer() || v[i].get<long long>() < 0 || v[i].get<long long>() > 255) {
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
    fail(key, "expected \"left\", \"center\" or \"right\"");
}

Vec2 PropertyReader::scale(const std::string& key) {
    const auto& v = value(key);
    if (v.is_number()) {
        return {v.get<float>(), v.get<float>()};
    }
    auto n = numbers(key, 2, "a number or [x, y]");
    return {n[0], n[1]};
}

void PropertyReader::rejectUnread() const {
    for (const auto& [key, item] : object_.items()) {
        if (!read_.contains(key)) {
            fail(key, "unknown property \"" + key + "\"");
        }
    }
}

}  // namespace lumi
