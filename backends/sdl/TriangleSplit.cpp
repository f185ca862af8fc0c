#include "backends/sdl/TriangleSplit.h"

#include <algorithm>
#include <cmath>

namespace lumi {

namespace {

// Half of where SDL's product wraps, for the rounding of its fixed point.
constexpr double kSafeProduct = 1 << 30;

// Twice the triangle's area in pixels.
float doubledArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

float lengthSquared(const Vertex& a, const Vertex& b) {
    float dx = b.position.x - a.position.x;
    float dy = b.position.y - a.position.y;
    return dx * dx + dy * dy;
}

// The same point whichever end comes first, so that the two triangles of a
// quad, each halved across the diagonal they share, meet without a crack.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mid = [](float p, float q) { return (p + q) * 0.5f; };
    auto midByte = [](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>((p + q + 1) / 2);
    };
    return {{mid(a.position.x, b.position.x), mid(a.position.y, b.position.y)},
            {midByte(a.color.r, b.color.r), midByte(a.color.g, b.color.g),
             midByte(a.color.b, b.color.b), midByte(a.color.a, b.color.a)},
            {mid(a.texCoord.x, b.texCoord.x), mid(a.texCoord.y, b.texCoord.y)}};
}

}  // namespace

bool TriangleSplit::split(std::span<const Vertex> vertices, std::span<const int> indices,
                          int texels) {
    // SDL counts the area in quarter pixels: four to a pixel.
    largestArea_ = static_cast<float>(kSafeProduct / (4.0 * (std::max(texels, 1) + 1)));
    std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    auto corner = [&](std::size_t i) -> const Vertex& {
        return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
    };
    bool valid = std::all_of(indices.begin(), indices.end(), [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertices.size();
    });
    bool needed = false;
    for (std::size_t i = 0; valid && !needed && i + 2 < corners; i += 3) {
        needed = doubledArea(corner(i), corner(i + 1), corner(i + 2)) > largestArea_;
    }
    if (!valid || !needed) {
        return false;
    }
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i + 2 < corners; i += 3) {
        addPieces(corner(i), corner(i + 1), corner(i + 2));
    }
    return true;
}

void TriangleSplit::addPieces(const Vertex& a, const Vertex& b, const Vertex& c) {
    pending_.assign({a, b, c});
    while (!pending_.empty()) {
        Vertex third = pending_.back();
        pending_.pop_back();
        Vertex second = pending_.back();
        pending_.pop_back();
        Vertex first = pending_.back();
        pending_.pop_back();
        if (!(doubledArea(first, second, third) > largestArea_)) {
            int at = static_cast<int>(vertices_.size());
            vertices_.insert(vertices_.end(), {first, second, third});
            indices_.insert(indices_.end(), {at, at + 1, at + 2});
            continue;
        }
        // Rotate so that first-second is the longest edge, then halve it.
        float ab = lengthSquared(first, second);
        float bc = lengthSquared(second, third);
        float ca = lengthSquared(third, first);
        if (bc >= ab && bc >= ca) {
            std::swap(first, third);
            std::swap(first, second);
        } else if (ca >= ab && ca >= bc) {
            std::swap(first, second);
            std::swap(first, third);
        }
        Vertex middle = midpoint(first, second);
        pending_.insert(pending_.end(), {first, middle, third, middle, second, third});
    }
}

}  // namespace lumi
