#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/base/Geometry.h"

namespace lumidrift {

// One line of a --script file. Times are seconds since launch on the game
// clock; points are frame pixels from the top-left corner, as a touch screen
// reports them.
struct ScriptEvent {
    enum class Kind { Tap, Drag, Key, Screenshot, Dump, Background, Foreground, Quit };
    Kind kind = Kind::Quit;
    double time = 0;
    lumi::Vec2 from;
    lumi::Vec2 to;         // Drag only
    double duration = 0;   // Drag only
    std::string argument;  // Key: the key's name; Screenshot, Dump: the file
    int line = 0;
};

struct ScriptError {
    std::string message;
};

// Blank lines and lines starting with '#' are skipped. Events keep the
// order of their lines among equal times and are sorted by time.
std::variant<std::vector<ScriptEvent>, ScriptError> parseScript(const std::string& text,
                                                                const std::string& fileName);

std::variant<std::vector<ScriptEvent>, ScriptError> loadScript(const std::string& path);

}  // namespace lumidrift
