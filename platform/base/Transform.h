#pragma once

#include "platform/base/Geometry.h"

namespace lumi {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (*this * inner).apply(p) == apply(inner.apply(p)).
    Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    Transform inverse() const {
        float det = a * d - b * c;
        if (det == 0) {
            return {};
        }
        float ia = d / det;
        float ib = -b / det;
        float ic = -c / det;
        float id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // Axis-aligned box around the image of rect.
    Rect applyToRect(Rect rect) const;
};

}  // namespace lumi
