#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/PlayState.h"

namespace lumidrift {

// The board a command plays on: a level of the catalogue (--level C:L) or a
// map given on the command line (--rows R --columns C --map MAP).
struct ChosenLevel {
    Board board;
    LevelIdentity identity;
};

// Reads the level options from the arguments, taking them out of the list so
// that the rest can be read as the command's own. Throws UsageError.
ChosenLevel takeLevelChoice(std::vector<std::string>& arguments);

// Takes "--name VALUE" out of the arguments; nothing when the option is
// absent. Throws UsageError when it has no value or is given twice.
std::optional<std::string> takeOption(std::vector<std::string>& arguments, const std::string& name);

// Throws UsageError naming the first argument that starts with "--".
void rejectUnknownOptions(const std::vector<std::string>& arguments);

// For commands that take nothing: any option or word left over is an error.
void rejectArguments(const std::string& command, const std::vector<std::string>& arguments);

}  // namespace lumidrift
