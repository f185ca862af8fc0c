#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "menus/LocalDate.h"
#include "platform/base/Geometry.h"
#include "util/UsageError.h"

namespace lumidrift {

class AllLevel;
struct Category;
struct Level;

// A level of the built-in catalogue by its category's id and its own id.
struct LevelChoice {
    int category = 0;
    int level = 0;
};

struct ProgramOptions {
    lumi::Size frame{640, 1136};
    std::string dataDir;  // empty: the XDG data folder
    bool headless = false;
    std::optional<long> frames;
    std::optional<std::uint32_t> seed;
    std::string scriptFile;
    // Opens this level's play screen at launch instead of the title screen.
    std::optional<LevelChoice> startLevel;
    // The local day the daily bonus sees; none: the device clock's.
    std::optional<LocalDate> today;
    bool help = false;
    bool version = false;
};

// The catalogue's records of a level choice, if it has that level.
std::optional<std::pair<Category*, Level*>> findLevel(const AllLevel& catalogue,
                                                      LevelChoice choice);

std::variant<ProgramOptions, UsageError> parseProgramOptions(const std::vector<std::string>& args);

// A page's query as (name, value) pairs: ?today=, ?start-level= and ?seed=
// take the values their options take, and a problem names the parameter
// ("?today= wants ..."). Other names are left to whoever put them there.
std::variant<ProgramOptions, UsageError> parsePageQuery(
    const std::vector<std::pair<std::string, std::string>>& query);

std::string usageText();

}  // namespace lumidrift
