/*
 * Prints the whole catalogue as one flat JSON array, one object to a level, in the order in which
 * the loaded catalogue holds its categories and their levels.
 */
#include <ostream>

#include "data/AllLevel.h"
#include "tools/levels/Commands.h"
#include "tools/levels/CompactJson.h"
#include "tools/levels/LevelChoice.h"

namespace lumidrift {

int runList(const std::vector<std::string>& arguments, std::ostream& out) {
    rejectArguments("list", arguments);
    AllLevel catalogue;
    catalogue.loadData();
    // Made an array at once, since a default JSON value is null and a catalogue without levels
    // would print as that.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const Category* category : catalogue.categories) {
        for (const Level* level : category->levels) {
            levels.push_back({{"category", category->id},
                              {"name", category->name},
                              {"level", level->id},
                              {"rows", level->rows},
                              {"columns", level->columns},
                              {"map", level->map}});
        }
    }
    out << compactJson(levels) << '\n';
    return 0;
}

}  // namespace lumidrift
