// SPDX-License-Identifier: MIT
#pragma once
// Plain value types shared by the whole engine. Coordinates are design points
// (720 x 1280 for the game), origin at the bottom-left, unless a name says "view".

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    /// Half-open on the far edges: a point on maxX/maxY is outside.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(Color4B o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

/// Floating-point colour, each channel in [0, 1] (particle colours).
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

/// The extremes of a set of points.
struct Extent {
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    /// Of `count` points (none: all zero).
    static Extent of(const Vec2* points, size_t count) {
        Extent e;
        for (size_t i = 0; i < count; ++i) {
            const Vec2 p = points[i];
            if (i == 0) {
                e = Extent{p.x, p.y, p.x, p.y};
                continue;
            }
            e.minX = std::min(e.minX, p.x);
            e.maxX = std::max(e.maxX, p.x);
            e.minY = std::min(e.minY, p.y);
            e.maxY = std::max(e.maxY, p.y);
        }
        return e;
    }
    Rect toRect() const { return Rect(minX, minY, maxX - minX, maxY - minY); }
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// this * other: apply `other` first, then this.
    AffineTransform concat(const AffineTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.f)
            return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    /// The extremes of `local`'s four corners once mapped.
    Extent extentOf(const Rect& local) const {
        const Vec2 corners[4] = {
            apply(Vec2(local.minX(), local.minY())), apply(Vec2(local.maxX(), local.minY())),
            apply(Vec2(local.minX(), local.maxY())), apply(Vec2(local.maxX(), local.maxY()))};
        return Extent::of(corners, 4);
    }
    /// The axis-aligned box around `local` once mapped: its four corners' extent.
    Rect applyToBounds(const Rect& local) const { return extentOf(local).toRect(); }
};

}  // namespace engine
