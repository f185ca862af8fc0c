#include "backends/sdl/GeometryClip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <tuple>

namespace lumi {

namespace {

// Past this many pixels outside the frame, widening a cut to whole texels
// would let SDL's buffers grow with the texel size: such a rectangle is cut
// exactly into triangles instead.
constexpr float kTexelCutMargin = 64;
// Cuts fall this far outside the frame: SDL leaves out the last column or
// row of a blit that ends exactly on the frame's edge.
constexpr float kCutOutside = 1;

// Frame pixels of a triangle clipped by the four sides of the frame: at most
// one corner more per side.
struct Polygon {
    std::array<Vertex, 8> corners;
    std::size_t count = 0;

    void add(const Vertex& vertex) { corners[count++] = vertex; }
};

Vertex between(const Vertex& a, const Vertex& b, float t) {
    auto mix = [t](float p, float q) { return p + (q - p) * t; };
    auto mixByte = [&](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(std::lround(mix(p, q)));
    };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
             mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
            {mix(a.texCoord.x, b.texCoord.x), mix(a.texCoord.y, b.texCoord.y)}};
}

// The same point whichever way the edge is walked, so that two triangles
// that share an edge share its cut exactly: SDL snaps corners to half
// pixels, and cuts a hair apart may snap half a pixel apart and open a crack
// along the whole edge.
Vertex cutPoint(const Vertex& a, float da, const Vertex& b, float db) {
    bool forward = std::tie(a.position.x, a.position.y) < std::tie(b.position.x, b.position.y);
    return forward ? between(a, b, da / (da - db)) : between(b, a, db / (db - da));
}

// Keeps the part of the polygon where distance(position) >= 0.
template <typename Distance>
Polygon keepInside(const Polygon& polygon, Distance distance) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const Vertex& a = polygon.corners[i];
        const Vertex& b = polygon.corners[(i + 1) % polygon.count];
        float da = distance(a.position);
        float db = distance(b.position);
        if (da >= 0) {
            kept.add(a);
        }
        if ((da >= 0) != (db >= 0)) {
            kept.add(cutPoint(a, da, b, db));
        }
    }
    return kept;
}

// One axis of a rectangle: where it starts and ends, and the texture
// coordinate at each end.
struct Span {
    float low;
    float high;
    float coordLow;
    float coordHigh;

    float coordAt(float position) const {
        return coordLow + (position - low) / (high - low) * (coordHigh - coordLow);
    }
    float positionAt(float coord) const {
        return low + (coord - coordLow) / (coordHigh - coordLow) * (high - low);
    }
};

// Moves a cut coordinate outward to a texel edge, within the span's own.
float toTexelEdge(const Span& span, float coord, bool towardLow, float texels) {
    bool rising = span.coordHigh > span.coordLow;
    float edge = (towardLow == rising ? std::floor(coord * texels) : std::ceil(coord * texels));
    auto [least, most] = std::minmax(span.coordLow, span.coordHigh);
    return std::clamp(edge / texels, least, most);
}

// One piece for each texel the cut shows, reading that texel alone.
void cutIntoTexels(const Span& span, const Span& cut, float texels, std::vector<Span>& pieces) {
    auto [least, most] = std::minmax(cut.coordLow, cut.coordHigh);
    for (float texel = std::floor(least * texels); texel < most * texels; ++texel) {
        float first = span.positionAt(std::max(texel / texels, least));
        float last = span.positionAt(std::min((texel + 1) / texels, most));
        float low = std::max(std::min(first, last), cut.low);
        float high = std::min(std::max(first, last), cut.high);
        if (low < high) {
            pieces.push_back({low, high, texel / texels, (texel + 1) / texels});
        }
    }
}

// The visible part of one axis of a rectangle, as pieces to draw: none, the
// span itself, the cut widened to whole texels, or one piece per texel when
// widening would go too far.
void cutSpan(const Span& span, float length, float texels, std::vector<Span>& pieces) {
    pieces.clear();
    Span cut{std::max(span.low, -kCutOutside), std::min(span.high, length + kCutOutside), 0, 0};
    if (cut.low >= cut.high) {
        return;
    }
    if (cut.low == span.low && cut.high == span.high) {
        pieces.push_back(span);
        return;
    }
    cut.coordLow = span.coordAt(cut.low);
    cut.coordHigh = span.coordAt(cut.high);
    if (texels == 0 || span.coordHigh == span.coordLow) {
        pieces.push_back(cut);
        return;
    }
    Span whole = cut;
    whole.coordLow = toTexelEdge(span, cut.coordLow, true, texels);
    whole.coordHigh = toTexelEdge(span, cut.coordHigh, false, texels);
    whole.low = span.positionAt(whole.coordLow);
    whole.high = span.positionAt(whole.coordHigh);
    if (cut.low - whole.low <= kTexelCutMargin && whole.high - cut.high <= kTexelCutMargin) {
        pieces.push_back(whole);
    } else {
        cutIntoTexels(span, cut, texels, pieces);
    }
}

// The rectangle two triangles cover, when they cover exactly one that is
// axis-aligned, of one colour, with texture coordinates along its axes:
// low holds the corner of least x and y, high the other.
bool asRectangle(const Vertex* corners[6], Vertex& low, Vertex& high) {
    auto [left, right] =
        std::minmax({corners[0]->position.x, corners[1]->position.x, corners[2]->position.x,
                     corners[3]->position.x, corners[4]->position.x, corners[5]->position.x});
    auto [top, bottom] =
        std::minmax({corners[0]->position.y, corners[1]->position.y, corners[2]->position.y,
                     corners[3]->position.y, corners[4]->position.y, corners[5]->position.y});
    if (left == right || top == bottom) {
        return false;
    }
    low = {{left, top}, corners[0]->color, {}};
    high = {{right, bottom}, corners[0]->color, {}};
    std::array<bool, 4> seen{};  // u and v at the low and the high edge, once known
    unsigned masks[2] = {0, 0};
    for (int i = 0; i < 6; ++i) {
        const Vertex& v = *corners[i];
        bool atRight = v.position.x == right;
        bool atBottom = v.position.y == bottom;
        bool onCorner = (atRight || v.position.x == left) && (atBottom || v.position.y == top);
        if (!onCorner || !(v.color == low.color)) {
            return false;
        }
        float& u = atRight ? high.texCoord.x : low.texCoord.x;
        float& w = atBottom ? high.texCoord.y : low.texCoord.y;
        bool& knownU = seen[atRight ? 1 : 0];
        bool& knownV = seen[atBottom ? 3 : 2];
        if ((knownU && u != v.texCoord.x) || (knownV && w != v.texCoord.y)) {
            return false;
        }
        u = v.texCoord.x;
        w = v.texCoord.y;
        knownU = knownV = true;
        masks[i / 3] |= 1u << ((atRight ? 1 : 0) + (atBottom ? 2 : 0));
    }
    // Each triangle has three corners and leaves out one, and those two are
    // opposite: the triangles meet along a diagonal.
    unsigned missing = (15u & ~masks[0]) | (15u & ~masks[1]);
    return std::popcount(masks[0]) == 3 && std::popcount(masks[1]) == 3 &&
           (missing == 9u || missing == 6u);
}

}  // namespace

Placement placeInFrame(std::span<const Vertex> vertices, Size frame) {
    if (vertices.empty()) {
        return Placement::Outside;
    }
    float left = vertices[0].position.x;
    float right = left;
    float top = vertices[0].position.y;
    float bottom = top;
    for (const Vertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
            return Placement::Outside;
        }
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    if (right <= 0 || left >= frame.width || bottom <= 0 || top >= frame.height) {
        return Placement::Outside;
    }
    bool near = left >= -frame.width / 2 && right <= frame.width * 1.5f &&
                top >= -frame.height / 2 && bottom <= frame.height * 1.5f;
    return near ? Placement::Near : Placement::Across;
}

void GeometryClip::clip(std::span<const Vertex> vertices, std::span<const int> indices, Size frame,
                        Size texels) {
    frame_ = frame;
    texels_ = texels;
    vertices_.clear();
    indices_.clear();
    std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    std::size_t triangles = corners / 3;
    auto corner = [&](std::size_t i) -> const Vertex* {
        std::size_t at = indices.empty() ? i : static_cast<std::size_t>(indices[i]);
        bool valid = indices.empty() || (indices[i] >= 0 && at < vertices.size());
        return valid ? &vertices[at] : nullptr;
    };
    for (std::size_t t = 0; t < triangles;) {
        const Vertex* pair[6];
        bool whole = true;
        for (std::size_t i = 0; i < 6 && t * 3 + i < corners; ++i) {
            pair[i] = corner(t * 3 + i);
            whole = whole && pair[i] != nullptr;
        }
        if (whole && t + 1 < triangles && clipRectangle(pair)) {
            t += 2;
            continue;
        }
        if (pair[0] != nullptr && pair[1] != nullptr && pair[2] != nullptr) {
            clipTriangle(pair);
        }
        t += 1;
    }
}

bool GeometryClip::clipRectangle(const Vertex* corners[6]) {
    Vertex low;
    Vertex high;
    if (!asRectangle(corners, low, high)) {
        return false;
    }
    std::vector<Span> across;
    std::vector<Span> down;
    cutSpan({low.position.x, high.position.x, low.texCoord.x, high.texCoord.x}, frame_.width,
            texels_.width, across);
    cutSpan({low.position.y, high.position.y, low.texCoord.y, high.texCoord.y}, frame_.height,
            texels_.height, down);
    for (const Span& x : across) {
        for (const Span& y : down) {
            addQuad({{x.low, y.low}, low.color, {x.coordLow, y.coordLow}},
                    {{x.high, y.high}, low.color, {x.coordHigh, y.coordHigh}});
        }
    }
    return true;
}

void GeometryClip::clipTriangle(const Vertex* corners[3]) {
    Polygon polygon;
    for (int i = 0; i < 3; ++i) {
        polygon.add(*corners[i]);
    }
    float right = frame_.width + kCutOutside;
    float bottom = frame_.height + kCutOutside;
    polygon = keepInside(polygon, [](Vec2 p) { return p.x + kCutOutside; });
    polygon = keepInside(polygon, [right](Vec2 p) { return right - p.x; });
    polygon = keepInside(polygon, [](Vec2 p) { return p.y + kCutOutside; });
    polygon = keepInside(polygon, [bottom](Vec2 p) { return bottom - p.y; });
    if (polygon.count < 3) {
        return;
    }
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), polygon.corners.begin(),
                     polygon.corners.begin() + static_cast<std::ptrdiff_t>(polygon.count));
    for (int i = 1; i + 1 < static_cast<int>(polygon.count); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
}

void GeometryClip::addQuad(const Vertex& low, const Vertex& high) {
    int first = static_cast<int>(vertices_.size());
    vertices_.insert(
        vertices_.end(),
        {low,
         {{high.position.x, low.position.y}, low.color, {high.texCoord.x, low.texCoord.y}},
         {{low.position.x, high.position.y}, low.color, {low.texCoord.x, high.texCoord.y}},
         high});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

}  // namespace lumi
