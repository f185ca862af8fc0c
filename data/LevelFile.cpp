/*
 * Turns the text lines of the levels file into sorted level entries. Each line is split into
 * words, read by readEntry and then tested for a repeated id; a line that fails adds a sentence to
 * the problems and is skipped, so one bad line does not cost the others. Entries come out ordered
 * by category and level, whatever the order of the lines.
 */
#include "data/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

namespace lumidrift {

namespace {

// Must list the same characters that codeOfMapCharacter accepts, or a map passes one check and
// fails the other.
constexpr std::string_view kMapCharacters = "0123456789tkl";

// Splits at runs of spaces and tabs, so repeated, leading or trailing blanks make no empty words;
// a blank line gives an empty list.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it, and min turns the resulting npos into the line's
        // end.
        std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Succeeds only if the whole text is one number that fits the type: "12a", an empty text and an
// overflowing value all fail.
template <typename Number>
bool parseNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "A<separator>B" with two whole numbers of at least 1.
bool parsePair(std::string_view text, char separator, int& first, int& second) {
    // Splits at the first separator, so "1:2:3" fails because "2:3" is not a number.
    std::size_t split = text.find(separator);
    return split != std::string_view::npos && parseNumber(text.substr(0, split), first) &&
           parseNumber(text.substr(split + 1), second) && first >= 1 && second >= 1;
}

// Fills the entry word by word and returns a sentence at the first failure. The entry may then be
// half filled, so the caller must drop it.
std::optional<std::string> readEntry(std::string_view line, LevelEntry& entry) {
    std::vector<std::string_view> words = wordsOf(line);
    // Three words without a seed, five with one; the seed keyword and its value count separately.
    if (words.size() != 3 && words.size() != 5) {
        return "wants CATEGORY:LEVEL ROWSxCOLUMNS MAP [seed S]";
    }
    if (!parsePair(words[0], ':', entry.category, entry.level)) {
        return "'" + std::string(words[0]) + "' is not CATEGORY:LEVEL";
    }
    if (!parsePair(words[1], 'x', entry.rows, entry.columns)) {
        return "'" + std::string(words[1]) + "' is not ROWSxCOLUMNS";
    }
    entry.map = words[2];
    auto cells = static_cast<std::size_t>(entry.rows) * static_cast<std::size_t>(entry.columns);
    // For "6x5" the map must have 30 characters.
    if (entry.map.size() != cells) {
        return "the map has " + std::to_string(entry.map.size()) + " characters, not " +
               std::to_string(cells);
    }
    std::size_t stray = entry.map.find_first_not_of(kMapCharacters);
    if (stray != std::string_view::npos) {
        return "the map holds '" + std::string(1, entry.map[stray]) + "', which no tile stands for";
    }
    if (words.size() == 5) {
        // Being unsigned, the seed refuses a minus sign.
        std::uint32_t seed = 0;
        if (words[3] != "seed" || !parseNumber(words[4], seed)) {
            return "wants \"seed S\" after the map, not '" + std::string(words[3]) + " " +
                   std::string(words[4]) + "'";
        }
        entry.seed = seed;
    }
    return std::nullopt;
}

}  // namespace

LevelFile parseLevelLines(const std::vector<std::string_view>& lines) {
    LevelFile file;
    std::set<std::pair<int, int>> seen;
    for (std::string_view line : lines) {
        std::vector<std::string_view> words = wordsOf(line);
        // Skipping empty lines here is also what makes words.front() valid in the messages below.
        if (words.empty() || words.front().starts_with('#')) {
            continue;
        }
        LevelEntry entry{};
        if (auto problem = readEntry(line, entry)) {
            file.problems.push_back("levels file line '" + std::string(words.front()) +
                                    " ...': " + *problem);
            continue;
        }
        // Ids are recorded only for lines that were read in full, so a broken line does not make a
        // later correct one a repeat. Of two good lines with the same id, the first is kept.
        if (!seen.insert({entry.category, entry.level}).second) {
            file.problems.push_back("levels file holds level " + std::string(words.front()) +
                                    " twice");
            continue;
        }
        file.levels.push_back(entry);
    }
    // Pairs compare by category first and level second, so 1:25 comes before 2:1.
    std::sort(file.levels.begin(), file.levels.end(), [](const LevelEntry& a, const LevelEntry& b) {
        return std::pair(a.category, a.level) < std::pair(b.category, b.level);
    });
    return file;
}

}  // namespace lumidrift
