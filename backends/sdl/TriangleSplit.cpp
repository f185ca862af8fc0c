#include "backends/sdl/TriangleSplit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace lumi {

namespace {

// Half of where SDL's product wraps, for the rounding of its fixed point.
constexpr double kSafeProduct = 1 << 30;

// Twice the triangle's area in pixels.
float doubledArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

Vertex mix(const Vertex& a, const Vertex& b, float t) {
    auto number = [t](float p, float q) { return p + (q - p) * t; };
    auto byte = [&](std::uint8_t p, std::uint8_t q) {
        return static_cast<std::uint8_t>(std::lround(number(p, q)));
    };
    return {{number(a.position.x, b.position.x), number(a.position.y, b.position.y)},
            {byte(a.color.r, b.color.r), byte(a.color.g, b.color.g), byte(a.color.b, b.color.b),
             byte(a.color.a, b.color.a)},
            {number(a.texCoord.x, b.texCoord.x), number(a.texCoord.y, b.texCoord.y)}};
}

// Step k of n along an edge, the same point whichever way the edge is
// walked: two triangles that share an edge must share its points exactly, as
// SDL snaps corners to half pixels and points a hair apart may snap half a
// pixel apart and open a crack along the edge.
Vertex alongEdge(const Vertex& a, const Vertex& b, int k, int n) {
    if (k == 0 || k == n) {
        return k == 0 ? a : b;
    }
    bool forward = std::tie(a.position.x, a.position.y) < std::tie(b.position.x, b.position.y);
    return forward ? mix(a, b, static_cast<float>(k) / n)
                   : mix(b, a, static_cast<float>(n - k) / n);
}

}  // namespace

bool TriangleSplit::split(std::span<const Vertex> vertices, std::span<const int> indices,
                          int texels) {
    // SDL works in half pixels, so its doubled area is four times ours.
    double largest = kSafeProduct / (4.0 * (std::max(texels, 1) + 1));
    std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    auto corner = [&](std::size_t i) -> const Vertex& {
        return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
    };
    bool valid = std::all_of(indices.begin(), indices.end(), [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < vertices.size();
    });
    double largestSeen = 0;
    for (std::size_t i = 0; valid && i + 2 < corners; i += 3) {
        largestSeen =
            std::max<double>(largestSeen, doubledArea(corner(i), corner(i + 1), corner(i + 2)));
    }
    // Not finite positions are never drawn, and the clip has cut the rest to the frame.
    if (!valid || !(largestSeen > largest) || !std::isfinite(largestSeen)) {
        return false;
    }
    // Every triangle of the call is cut alike, so that edges they share are
    // cut at the same points.
    int pieces = static_cast<int>(std::ceil(std::sqrt(largestSeen / largest)));
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i + 2 < corners; i += 3) {
        addPieces(corner(i), corner(i + 1), corner(i + 2), pieces);
    }
    return true;
}

// The triangle as a grid of n x n smaller ones: row j of the grid runs from
// the edge a-c towards b-c, with n - j points along it.
void TriangleSplit::addPieces(const Vertex& a, const Vertex& b, const Vertex& c, int n) {
    int first = static_cast<int>(vertices_.size());
    for (int j = 0; j <= n; ++j) {
        Vertex rowStart = alongEdge(a, c, j, n);
        Vertex rowEnd = alongEdge(b, c, j, n);
        int points = n - j;
        for (int i = 0; i <= points; ++i) {
            if (j == 0) {
                vertices_.push_back(alongEdge(a, b, i, n));
            } else if (i == 0) {
                vertices_.push_back(rowStart);
            } else if (i == points) {
                vertices_.push_back(rowEnd);
            } else {
                vertices_.push_back(mix(rowStart, rowEnd, static_cast<float>(i) / points));
            }
        }
    }
    // Where point i of row j is among the triangle's points.
    auto at = [&](int i, int j) { return first + j * (n + 1) - j * (j - 1) / 2 + i; };
    // The grid's upright triangles first, then those upside down: SDL draws
    // two triangles in a row that make an axis-aligned rectangle as one
    // rectangle, and such a pair from the grid came out with a half missing.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n - j; ++i) {
            indices_.insert(indices_.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i + 1 < n - j; ++i) {
            indices_.insert(indices_.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    }
}

}  // namespace lumi
