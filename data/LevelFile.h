#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumidrift {

// One line of the levels file: "1:2 6x5 MAP", maybe followed by "seed S".
struct LevelEntry {
    int category;
    int level;
    int rows;
    int columns;
    std::string_view map;
    // The generator's seed, for a map that came from it.
    std::optional<std::uint32_t> seed;
};

struct LevelFile {
    // In category order, and by level id within a category.
    std::vector<LevelEntry> levels;
    // One sentence for each line that could not be read, or that repeats a
    // level; such lines are left out of the levels.
    std::vector<std::string> problems;
};

// Reads the lines of a levels file. The entries' maps point into the lines,
// which must outlive them. Blank lines and lines starting with '#' are
// skipped.
LevelFile parseLevelLines(const std::vector<std::string_view>& lines);

// The lines of the levels file the build embedded.
const std::vector<std::string_view>& embeddedLevelLines();

}  // namespace lumidrift
