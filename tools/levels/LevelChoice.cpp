/*
 * Turns command-line words into a board to play on. Each level option is pulled out of the
 * caller's argument list together with its value, and the choice then goes one of two ways: a
 * level looked up in the catalogue, or a map typed on the command line. Both ways check the map
 * before a board is built from it. Bad input ends in a UsageError, and what remains in the list is
 * for the command to read or reject.
 */
#include "tools/levels/LevelChoice.h"

#include "board/MapCheck.h"
#include "data/AllLevel.h"
#include "util/CommandLine.h"
#include "util/UsageError.h"

namespace lumidrift {

namespace {

int parseSize(const std::string& name, const std::string& text) {
    std::optional<int> value = parseWhole<int>(text);
    if (!value || *value < 1) {
        throw UsageError("--" + name + " wants a whole number of at least 1, not '" + text + "'");
    }
    return *value;
}

ChosenLevel catalogueLevel(const std::string& text) {
    // Without a colon the first substr takes the whole text, so "3" parses as a category. The
    // level then stays empty and the text is refused all the same.
    auto colon = text.find(':');
    std::optional<int> category = parseWhole<int>(std::string_view(text).substr(0, colon));
    std::optional<int> level = colon == std::string::npos
                                   ? std::nullopt
                                   : parseWhole<int>(std::string_view(text).substr(colon + 1));
    if (!category || !level) {
        throw UsageError("--level wants CATEGORY:LEVEL, as in 1:1, not '" + text + "'");
    }
    AllLevel catalogue;
    catalogue.loadData();
    for (const Category* held : catalogue.categories) {
        for (const Level* candidate : held->levels) {
            if (held->id == *category && candidate->id == *level) {
                if (auto problem =
                        findMapProblem(candidate->map, candidate->rows, candidate->columns)) {
                    throw UsageError("level " + text + ": " + *problem);
                }
                return {Board::fromMap(candidate->map, candidate->rows, candidate->columns),
                        LevelIdentity{held->name, candidate->id}};
            }
        }
    }
    throw UsageError("the catalogue holds no level " + text);
}

}  // namespace

std::optional<std::string> takeOption(std::vector<std::string>& arguments,
                                      const std::string& name) {
    std::string flag = "--" + name;
    std::optional<TakenOption> taken = takeWithValue(arguments, flag);
    if (!taken) {
        return std::nullopt;
    }
    if (!taken->value) {
        throw UsageError(flag + " needs a value");
    }
    // The first use is already out of the list, so a flag still found here is a second one.
    if (holdsWord(arguments, flag)) {
        throw UsageError(flag + " is given more than once");
    }
    return taken->value;
}

void rejectUnknownOptions(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument.starts_with("--")) {
            throw UsageError("unknown option " + argument);
        }
    }
}

void rejectArguments(const std::string& command, const std::vector<std::string>& arguments) {
    // Options are looked at first, so a stray "--x" is reported as an unknown option and not as an
    // unwanted argument.
    rejectUnknownOptions(arguments);
    if (!arguments.empty()) {
        throw UsageError(command + " takes no arguments, but was given '" + arguments.front() +
                         "'");
    }
}

ChosenLevel takeLevelChoice(std::vector<std::string>& arguments) {
    std::optional<std::string> level = takeOption(arguments, "level");
    std::optional<std::string> rows = takeOption(arguments, "rows");
    std::optional<std::string> columns = takeOption(arguments, "columns");
    std::optional<std::string> map = takeOption(arguments, "map");
    // One of the three is enough to count as a map: --level with only --rows is refused as a mix,
    // and --rows alone as incomplete.
    bool givesMap = rows || columns || map;
    if (level && givesMap) {
        throw UsageError("give either --level or --rows, --columns and --map, not both");
    }
    if (level) {
        return catalogueLevel(*level);
    }
    if (!rows || !columns || !map) {
        throw UsageError("give --level C:L, or all of --rows R --columns C --map MAP");
    }
    // Both sizes must be known before the map can be checked against them.
    int rowCount = parseSize("rows", *rows);
    int columnCount = parseSize("columns", *columns);
    if (auto problem = findMapProblem(*map, rowCount, columnCount)) {
        throw UsageError("bad map: " + *problem);
    }
    // A map of its own is played as the first level of a category of no name.
    return {Board::fromMap(*map, rowCount, columnCount), LevelIdentity{"", 1}};
}

}  // namespace lumidrift
