/*
 * Reads scene dumps, finds nodes in them and compares two of them. For a comparison, flatten()
 * lists both trees depth first, and equal path lists prove that the same index means the same node
 * in each. Texts and visibility are then compared, and last the boxes, which ScenePoints has
 * brought to a common width of 640. Nodes are passed around as pointers into the caller's JSON, so
 * a dump must stay alive and unchanged while they are in use.
 */
#include "tests/harness/DumpedTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace lumidrift::testing {

nlohmann::json readDump(const std::filesystem::path& path) {
    std::ifstream file(path);
    // The false turns off parse exceptions, so bad input gives a discarded value. That is not an
    // object, so findWith() answers null for it.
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
    // The rect is x, y, width, height: [10, 20, 100, 40] has its middle at 60, 40.
    return {rect.at(0).get<float>() + rect.at(2).get<float>() / 2,
            rect.at(1).get<float>() + rect.at(3).get<float>() / 2};
}

namespace {

struct FlatNode {
    std::string path;
    const nlohmann::json* node;
};

void flatten(const nlohmann::json& node, const std::string& path, std::vector<FlatNode>& out) {
    std::string here = path + "/" + node.value("kind", "") + ":" + node.value("name", "");
    out.push_back({here, &node});
    int index = 0;
    for (const nlohmann::json& child : node.at("children")) {
        // Children get the parent's path of positions, without its kind and name. The root's
        // second child, of kind "label" and name "score", is listed as "/1/label:score".
        flatten(child, path + "/" + std::to_string(index++), out);
    }
}

// A dumped rect in the points of the scene at the root of its dump.
class ScenePoints {
  public:
    explicit ScenePoints(const nlohmann::json& root) : scene_(rectOf(root)) {}

    lumi::Rect of(const nlohmann::json& node) const {
        lumi::Rect pixels = rectOf(node);
        // The width alone sets the scale for both axes, so shapes are kept. In a scene 1280 wide
        // whose left edge is at 100, a node at x 300 lands at (300 - 100) * 0.5 = 100. The root's
        // width must not be zero.
        float scale = 640 / scene_.size.width;
        return {{(pixels.origin.x - scene_.origin.x) * scale,
                 (pixels.origin.y - scene_.origin.y) * scale},
                {pixels.size.width * scale, pixels.size.height * scale}};
    }

  private:
    static lumi::Rect rectOf(const nlohmann::json& node) {
        const nlohmann::json& rect = node.at("rect");
        return {{rect.at(0).get<float>(), rect.at(1).get<float>()},
                {rect.at(2).get<float>(), rect.at(3).get<float>()}};
    }

    lumi::Rect scene_;
};

std::string shown(const lumi::Rect& rect) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.1f %.1f %.1f %.1f]", rect.origin.x, rect.origin.y,
                  rect.size.width, rect.size.height);
    return text;
}

bool boxesMatch(const lumi::Rect& a, const lumi::Rect& b) {
    // The tolerance follows p, the expected size: 200 allows 6 points, 100 allows the minimum of
    // 4.
    auto close = [](float p, float q) { return std::abs(p - q) <= std::max(4.0f, 0.03f * p); };
    float sizesApart =
        std::max(std::abs(a.size.width - b.size.width), std::abs(a.size.height - b.size.height));
    float centresApart =
        std::max(std::abs(a.origin.x + a.size.width / 2 - b.origin.x - b.size.width / 2),
                 std::abs(a.origin.y + a.size.height / 2 - b.origin.y - b.size.height / 2));
    // The larger of the two size differences widens the limit on both axes: boxes 6 points apart
    // in width may have centres 5 apart.
    return close(a.size.width, b.size.width) && close(a.size.height, b.size.height) &&
           centresApart <= 2 + sizesApart / 2;
}

}  // namespace

std::vector<std::string> sceneDifferences(const nlohmann::json& expected,
                                          const nlohmann::json& found) {
    std::vector<FlatNode> ours;
    std::vector<FlatNode> theirs;
    flatten(expected, "", ours);
    flatten(found, "", theirs);
    auto paths = [](const std::vector<FlatNode>& nodes) {
        std::vector<std::string> out;
        for (const FlatNode& flat : nodes) {
            out.push_back(flat.path);
        }
        return out;
    };
    // Without this return the loop below would pair unrelated nodes, or run past the end of a
    // shorter list.
    if (paths(ours) != paths(theirs)) {
        return {"the scene graphs have other nodes"};
    }
    ScenePoints expectedPoints(expected);
    ScenePoints foundPoints(found);
    std::vector<std::string> differences;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const nlohmann::json& a = *ours[i].node;
        const nlohmann::json& b = *theirs[i].node;
        if (a.value("text", "") != b.value("text", "") || a.at("visible") != b.at("visible")) {
            differences.push_back(ours[i].path + ": " + a.value("text", "") + " / " +
                                  b.value("text", "") + ", visible " + a.at("visible").dump() +
                                  " / " + b.at("visible").dump());
            // Another text usually has another box too, so the node is reported once and its box
            // is skipped.
            continue;
        }
        lumi::Rect boxA = expectedPoints.of(a);
        lumi::Rect boxB = foundPoints.of(b);
        if (!boxesMatch(boxA, boxB)) {
            differences.push_back(ours[i].path + ": " + shown(boxA) + " / " + shown(boxB));
        }
    }
    return differences;
}

}  // namespace lumidrift::testing
