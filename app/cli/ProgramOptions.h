#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "menus/LocalDate.h"
#include "platform/base/Geometry.h"

namespace lumidrift {

struct ProgramOptions {
    lumi::Size frame{640, 1136};
    std::string dataDir;  // empty: the XDG data folder
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::uint32_t> seed;
    std::string scriptFile;
    // The local day the daily bonus sees; none: the device clock's.
    std::optional<LocalDate> today;
    bool help = false;
    bool version = false;
};

// A command line that cannot be run: the message names the problem in one line.
struct UsageError {
    std::string message;
};

std::variant<ProgramOptions, UsageError> parseProgramOptions(const std::vector<std::string>& args);

std::string usageText();

}  // namespace lumidrift
