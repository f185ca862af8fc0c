/*
 * Applies layout parameters down a node tree. Each axis is worked out on its own, length before
 * position, because a position held by a margin depends on the final length. A node is sized
 * before its children are visited, so they measure against its new size.
 */
#include "platform/scenefile/LayoutPass.h"

#include <algorithm>

#include "platform/nodes/Node.h"

namespace lumi {

namespace {

// One axis: the node's extent from percent or both margins, then its position
// from percent or one margin. Margins win.
struct Axis {
    float parentLength;
    float anchor;
    std::optional<float> percentPosition;
    std::optional<float> percentLength;
    std::optional<float> lowMargin;
    std::optional<float> highMargin;
};

float layOutLength(const Axis& axis, float length) {
    // Margins of 20 and 40 in a parent of 640 leave 580; margins wider than the parent give 0, not
    // a negative length.
    if (axis.lowMargin && axis.highMargin) {
        return std::max(0.0f, axis.parentLength - *axis.lowMargin - *axis.highMargin);
    }
    if (axis.percentLength) {
        return axis.parentLength * *axis.percentLength;
    }
    return length;
}

float layOutPosition(const Axis& axis, float position, float length) {
    if (axis.lowMargin) {
        return *axis.lowMargin + axis.anchor * length;
    }
    // With a parent of 640, a margin of 20, an anchor of 0.5 and a length of 100, the anchor lands
    // at 570 and the far edge at 620.
    if (axis.highMargin) {
        return axis.parentLength - *axis.highMargin - (1 - axis.anchor) * length;
    }
    if (axis.percentPosition) {
        return axis.parentLength * *axis.percentPosition;
    }
    return position;
}

void applyParameter(Node& node, const LayoutParameter& p, Size parent) {
    Vec2 anchor = node.getAnchorPoint();
    Axis horizontal{parent.width, anchor.x, p.percentX, p.percentWidth, p.left, p.right};
    // y grows upwards, so bottom is the low margin and top the high one.
    Axis vertical{parent.height, anchor.y, p.percentY, p.percentHeight, p.bottom, p.top};
    Size size = node.getContentSize();
    Size laidOut{layOutLength(horizontal, size.width), layOutLength(vertical, size.height)};
    if (laidOut != size) {
        node.setContentSize(laidOut);
    }
    Vec2 position = node.getPosition();
    node.setPosition(layOutPosition(horizontal, position.x, laidOut.width),
                     layOutPosition(vertical, position.y, laidOut.height));
}

}  // namespace

void doLayout(Node* node) {
    if (node == nullptr) {
        return;
    }
    Size size = node->getContentSize();
    for (Node* child : node->getChildren()) {
        if (const auto& parameter = child->getLayoutParameter()) {
            applyParameter(*child, *parameter, size);
        }
        doLayout(child);
    }
}

}  // namespace lumi
