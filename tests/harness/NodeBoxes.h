/*
 * Gives a node's box in world points and tells whether two boxes overlap.
 */
#pragma once

#include "platform/nodes/Node.h"

namespace lumidrift::testing {

// The node's box in world points, at its current scale.
inline lumi::Rect worldBox(const lumi::Node& node) {
    lumi::Rect box = node.getBoundingBox();
    // The bounding box is in the parent's space, so the parent converts its corners, and the node
    // must have one.
    lumi::Vec2 low = node.getParent()->convertToWorldSpace(box.origin);
    lumi::Vec2 high = node.getParent()->convertToWorldSpace(
        {box.origin.x + box.size.width, box.origin.y + box.size.height});
    return {low, {high.x - low.x, high.y - low.y}};
}

// Boxes that only share an edge do not overlap: 0 to 10 and 10 to 20 are apart.
inline bool overlap(lumi::Rect a, lumi::Rect b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

}  // namespace lumidrift::testing
