#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace lumi {

// The keys the game hears, by the names key listeners receive: the letters
// "a" to "z", the digits "0" to "9" and the named keys below. The window
// passes on exactly these and scripts may press only these, so a script
// cannot send a key no player could.
inline constexpr std::array<std::string_view, 8> namedKeys{
    "left", "right", "up", "down", "space", "return", "escape", "backspace"};

// For messages that list what may be pressed.
inline constexpr std::string_view keyNamesSummary =
    "a to z, 0 to 9, left, right, up, down, space, return, escape, backspace";

inline bool isKeyName(std::string_view name) {
    if (name.size() == 1) {
        char c = name.front();
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }
    return std::find(namedKeys.begin(), namedKeys.end(), name) != namedKeys.end();
}

}  // namespace lumi
