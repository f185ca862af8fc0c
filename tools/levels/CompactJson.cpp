/*
 * Builds the line by walking the value recursively and appending to a single string, leaving the
 * form of plain values to the library's dump().
 */
#include "tools/levels/CompactJson.h"

namespace lumidrift {

namespace {

void write(const nlohmann::ordered_json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        // Empty before the first item, so an empty object comes out as {}.
        const char* separator = "";
        for (const auto& [key, item] : value.items()) {
            out += separator;
            // Making the key a JSON value lets dump() quote and escape it.
            out += nlohmann::ordered_json(key).dump();
            out += ": ";
            write(item, out);
            separator = ", ";
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        const char* separator = "";
        for (const auto& item : value) {
            out += separator;
            write(item, out);
            separator = ", ";
        }
        out += ']';
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string compactJson(const nlohmann::ordered_json& value) {
    std::string out;
    write(value, out);
    return out;
}

}  // namespace lumidrift
