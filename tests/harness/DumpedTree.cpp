#include "tests/harness/DumpedTree.h"

#include <fstream>

namespace lumidrift::testing {

nlohmann::json readDump(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

const nlohmann::json* findWith(const nlohmann::json& node, const std::string& field,
                               const std::string& value) {
    if (!node.is_object()) {
        return nullptr;
    }
    auto held = node.find(field);
    if (held != node.end() && held->is_string() && *held == value) {
        return &node;
    }
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) {
        return nullptr;
    }
    for (const nlohmann::json& child : *children) {
        if (const nlohmann::json* found = findWith(child, field, value)) {
            return found;
        }
    }
    return nullptr;
}

const nlohmann::json* findNamed(const nlohmann::json& node, const std::string& name) {
    return findWith(node, "name", name);
}

lumi::Vec2 middleOf(const nlohmann::json& node) {
    const nlohmann::json& rect = node.at("rect");
    return {rect.at(0).get<float>() + rect.at(2).get<float>() / 2,
            rect.at(1).get<float>() + rect.at(3).get<float>() / 2};
}

}  // namespace lumidrift::testing
