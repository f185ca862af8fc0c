#pragma once

namespace lumi {

// Points of the design space unless a name says pixels. The scene graph's
// y axis points up; frame pixels (input, screenshots) have y pointing down.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    float width = 0;
    float height = 0;

    friend bool operator==(Size a, Size b) = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    bool contains(Vec2 p) const {
        return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y &&
               p.y <= origin.y + size.height;
    }
    friend bool operator==(Rect a, Rect b) = default;
};

// A part of a frame in whole pixels, from its top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(PixelRect a, PixelRect b) = default;
};

}  // namespace lumi
