#pragma once

#include <string>
#include <variant>
#include <vector>

#include "app/script/Script.h"
#include "tools/monkey/Session.h"

namespace lumidrift::monkey {

// A session as a file that replays it: the launch, the settings file it
// began with, the --script lines of its input and the time of its last
// frame. The script lines also play in the game itself (--script), given
// the same frame, day, start level and data folder.
struct InputLog {
    SessionSetup setup;
    std::vector<ScriptEvent> events;
    double end = 0;
};

std::string formatLog(const InputLog& log, const std::string& comment);

// The one-line reason a file is not a log, or the log.
std::variant<InputLog, std::string> parseLog(const std::string& text);
std::variant<InputLog, std::string> loadLog(const std::string& path);

// A script line as parseScript reads it back exactly.
std::string scriptLine(const ScriptEvent& event);

}  // namespace lumidrift::monkey
