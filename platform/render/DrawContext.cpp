/*
 * Turns rectangles and nine-slice grids into triangles in frame coordinates and passes them to the
 * renderer. Every shape ends in draw, which also widens the bounds that drawnBounds reports. A
 * nine-slice takes two steps: makeNineSliceGrid works out four cuts on each axis, then
 * drawNineSlice makes a mesh of them.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumi {

namespace {

// Two edges of one axis, shrunk together when they do not fit.
void fitCaps(float& first, float& second, float available) {
    float total = first + second;
    // The test for a positive total prevents a division by zero when the available length is
    // negative and both edges are zero.
    if (total > available && total > 0) {
        float factor = std::max(0.0f, available) / total;
        first *= factor;
        second *= factor;
    }
}

// Quad corners in the order bottom-left, bottom-right, top-left, top-right.
constexpr std::array<int, 6> kQuadIndices = {0, 1, 2, 2, 1, 3};

}  // namespace

// The insets are measured from the picture's top left, while the grid's y runs upwards from the
// bottom. A picture 30 wide with no insets, drawn 100 wide, gets x cuts 0, 10, 90, 100 and u cuts
// 0, 1/3, 2/3, 1.
NineSliceGrid makeNineSliceGrid(Size picture, Rect capInsets, Size target) {
    // All four values must be zero to get the cut into thirds; an empty rect with an origin
    // elsewhere is used as given.
    bool noInsets = capInsets.size.width == 0 && capInsets.size.height == 0 &&
                    capInsets.origin.x == 0 && capInsets.origin.y == 0;
    if (noInsets) {
        capInsets = {{picture.width / 3, picture.height / 3},
                     {picture.width / 3, picture.height / 3}};
    }
    // An inset rect reaching past the picture would give a negative edge, so each is held at zero.
    float left = std::max(0.0f, capInsets.origin.x);
    float right = std::max(0.0f, picture.width - capInsets.origin.x - capInsets.size.width);
    float top = std::max(0.0f, capInsets.origin.y);
    float bottom = std::max(0.0f, picture.height - capInsets.origin.y - capInsets.size.height);
    // The texture cuts are taken before fitCaps shrinks the edges, so a small target squeezes the
    // whole edge instead of cropping it. With edges of 10 and 10 in a width of 15, both become 7.5
    // and the middle column has no width.
    float uLeft = picture.width > 0 ? left / picture.width : 0;
    float uRight = picture.width > 0 ? 1 - right / picture.width : 1;
    float vTop = picture.height > 0 ? top / picture.height : 0;
    float vBottom = picture.height > 0 ? 1 - bottom / picture.height : 1;
    fitCaps(left, right, target.width);
    fitCaps(top, bottom, target.height);
    // The v cuts run from 1 down to 0 because the rows start at the bottom and v grows downwards
    // from the picture's top.
    return {{0, left, target.width - right, target.width},
            {0, bottom, target.height - top, target.height},
            {0, uLeft, uRight, 1},
            {1, vBottom, vTop, 0}};
}

void DrawContext::drawSolidRect(const Transform& nodeToFrame, Rect rect, Color4B color) {
    float x0 = rect.origin.x;
    float y0 = rect.origin.y;
    float x1 = x0 + rect.size.width;
    float y1 = y0 + rect.size.height;
    std::array<Vertex, 4> vertices = {{
        {nodeToFrame.apply({x0, y0}), color, {}},
        {nodeToFrame.apply({x1, y0}), color, {}},
        {nodeToFrame.apply({x0, y1}), color, {}},
        {nodeToFrame.apply({x1, y1}), color, {}},
    }};
    draw(nullptr, vertices, kQuadIndices);
}

void DrawContext::drawTexturedRect(const Texture& texture, const Transform& nodeToFrame, Rect rect,
                                   Rect uv, Color4B color) {
    float x0 = rect.origin.x;
    float y0 = rect.origin.y;
    float x1 = x0 + rect.size.width;
    float y1 = y0 + rect.size.height;
    float u0 = uv.origin.x;
    float u1 = uv.origin.x + uv.size.width;
    float vTop = uv.origin.y;
    float vBottom = uv.origin.y + uv.size.height;
    std::array<Vertex, 4> vertices = {{
        {nodeToFrame.apply({x0, y0}), color, {u0, vBottom}},
        {nodeToFrame.apply({x1, y0}), color, {u1, vBottom}},
        {nodeToFrame.apply({x0, y1}), color, {u0, vTop}},
        {nodeToFrame.apply({x1, y1}), color, {u1, vTop}},
    }};
    draw(&texture, vertices, kQuadIndices);
}

void DrawContext::drawNineSlice(const Texture& texture, const Transform& nodeToFrame,
                                const NineSliceGrid& grid, Color4B color) {
    // The cuts land on whole frame pixels: a renderer may round each piece
    // on its own, and pieces that meet between two pixels would leave that
    // column or row of pixels to neither.
    std::array<Vertex, 16> vertices;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Vec2 corner = nodeToFrame.apply({grid.x[column], grid.y[row]});
            vertices[static_cast<std::size_t>(row * 4 + column)] = {
                {std::round(corner.x), std::round(corner.y)}, color, {grid.u[column], grid.v[row]}};
        }
    }
    std::array<int, 54> indices;
    std::size_t next = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Vertices lie four to a row, so the corner above is 4 further on. Row 1, column 2
            // starts at 6 and has corners 6, 7, 10, 11, giving triangles 6-7-10 and 10-7-11.
            int bottomLeft = row * 4 + column;
            int corners[4] = {bottomLeft, bottomLeft + 1, bottomLeft + 4, bottomLeft + 5};
            for (int index : kQuadIndices) {
                indices[next++] = corners[index];
            }
        }
    }
    draw(&texture, vertices, indices);
}

// Empty until a vertex has been drawn.
Rect DrawContext::drawnBounds() const {
    return drawn_ ? Rect{low_, {high_.x - low_.x, high_.y - low_.y}} : Rect{};
}

void DrawContext::draw(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) {
    for (const Vertex& vertex : vertices) {
        // The first vertex sets both corners, so their initial values never stretch the bounds.
        if (!drawn_) {
            low_ = high_ = vertex.position;
            drawn_ = true;
        }
        low_ = {std::min(low_.x, vertex.position.x), std::min(low_.y, vertex.position.y)};
        high_ = {std::max(high_.x, vertex.position.x), std::max(high_.y, vertex.position.y)};
    }
    renderer_.drawTriangles(texture, vertices, indices);
}

}  // namespace lumi
