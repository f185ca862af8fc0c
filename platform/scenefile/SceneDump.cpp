/*
 * Walks a scene recursively and writes a JSON object for each node it meets, hidden ones included.
 * One design-to-frame transform is taken from the director's view at the start and passed down
 * unchanged, since each node supplies its own full transform to world space.
 */
#include "platform/scenefile/SceneDump.h"

#include <cmath>

#include "platform/director/Director.h"
#include "platform/director/TransitionFade.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

namespace lumi {

namespace {

// Hundredths of a pixel are plenty and keep the dump readable.
double rounded(float value) {
    return std::round(static_cast<double>(value) * 100) / 100;
}

nlohmann::json dumpNode(const Node& node, const Transform& designToFrame) {
    nlohmann::json out;
    out["kind"] = node.kindName();
    out["name"] = node.getName();
    out["visible"] = node.isVisible();
    out["opacity"] = node.getOpacity();
    if (const auto* text = dynamic_cast<const Text*>(&node)) {
        out["text"] = text->getString();
    }
    if (const auto* button = dynamic_cast<const Button*>(&node)) {
        out["title"] = button->getTitleText();
        out["enabled"] = button->isEnabled();
    }
    // The node's transform applies first, then design to frame; a rotated node gives the box
    // around its turned corners.
    Rect rect = (designToFrame * node.getNodeToWorldTransform())
                    .applyToRect({{0, 0}, node.getContentSize()});
    out["rect"] = {rounded(rect.origin.x), rounded(rect.origin.y), rounded(rect.size.width),
                   rounded(rect.size.height)};
    // Set before the loops so that a node without children shows an empty array.
    out["children"] = nlohmann::json::array();
    if (const auto* transition = dynamic_cast<const TransitionFade*>(&node)) {
        // Either scene may be null and is then left out.
        for (const Scene* scene : {transition->getOutScene(), transition->getInScene()}) {
            if (scene != nullptr) {
                out["children"].push_back(dumpNode(*scene, designToFrame));
            }
        }
    }
    for (const Node* child : node.getChildren()) {
        out["children"].push_back(dumpNode(*child, designToFrame));
    }
    return out;
}

}  // namespace

nlohmann::json dumpSceneGraph(const Scene& scene) {
    return dumpNode(scene, Director::getInstance().view().designToFrameTransform());
}

}  // namespace lumi
