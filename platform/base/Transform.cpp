/*
 * Boxes a transformed rectangle by mapping all four corners, since a rotation or flip can make any
 * of them the outermost.
 */
#include "platform/base/Transform.h"

#include <algorithm>

namespace lumi {

Rect Transform::applyToRect(Rect rect) const {
    Vec2 corners[4] = {
        apply(rect.origin),
        apply({rect.origin.x + rect.size.width, rect.origin.y}),
        apply({rect.origin.x, rect.origin.y + rect.size.height}),
        apply({rect.origin.x + rect.size.width, rect.origin.y + rect.size.height}),
    };
    // Starting from a mapped corner rather than zero keeps the box from stretching to the origin.
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (Vec2 corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace lumi
