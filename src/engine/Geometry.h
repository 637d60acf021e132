/*
 * Value types and arithmetic for points, rectangles, transforms and colours. Transforms combine
 * with the inner one on the right, so a * b applies b first. Lerp works on any type that can be
 * added, subtracted and multiplied by a float, such as Color.
 */
#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;

// The world has y up and its origin at the centre of the screen; the canvas covers the same area.
inline constexpr float kCanvasWidth = 1440;
inline constexpr float kCanvasHeight = 2560;
inline constexpr float kCanvasPerWorldUnit = 256;
// 1440 by 2560 canvas units make 5.625 by 10 world units, so y runs from -5 to 5.
inline constexpr float kWorldWidth = kCanvasWidth / kCanvasPerWorldUnit;
inline constexpr float kWorldHeight = kCanvasHeight / kCanvasPerWorldUnit;

inline float Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    const float distance = Length(to - from);
    // From (0, 0) to (3, 4) with a step of 1 gives (0.6, 0.8). Equal points return early for a
    // step of 0 or more, which avoids dividing by zero.
    return distance <= maxDistance ? to : from + (to - from) * (maxDistance / distance);
}

// Gives exactly `to` from t = 1 on.
template <class T>
T Lerp(const T& from, const T& to, float t) {
    return t >= 1 ? to : from + (to - from) * std::max(t, 0.0f);
}

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    static Rect Centred(Vec2 size) { return {size * -0.5f, size * 0.5f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // Rectangles that lie apart give min above max, which IsEmpty reports: 0 to 1 and 2 to 3 give
    // min 2, max 1.
    Rect Intersect(const Rect& other) const {
        return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
                {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
    }
    bool operator==(const Rect&) const = default;
};

// Maps a point p to x * p.x + y * p.y + origin.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0};

    // Scales, then turns counter-clockwise, then moves.
    static Affine Of(Vec2 position, float degrees, Vec2 scale) {
        // Keeps the off-diagonal parts exactly zero, which IsUpright tests without tolerance.
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float radians = degrees * 0.017453292f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, position};
    }

    Vec2 Direction(Vec2 v) const { return x * v.x + y * v.y; }
    Vec2 operator*(Vec2 point) const { return Direction(point) + origin; }
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.x), Direction(inner.y), *this * inner.origin};
    }
    // The bounds of a mapped rectangle, for transforms that do not turn it.
    Rect operator*(const Rect& rect) const {
        // A negative scale swaps the corners, hence the sorting: y from 0 to 2 scaled by -1
        // becomes -2 to 0.
        const Vec2 a = *this * rect.min;
        const Vec2 b = *this * rect.max;
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
    bool IsUpright() const { return x.y == 0 && y.x == 0; }
    // A transform that flattens the plane has no inverse; it then maps everything to zero.
    Affine Inverse() const {
        const float determinant = x.x * y.y - x.y * y.x;
        const float k = determinant == 0 ? 0 : 1 / determinant;
        Affine inverse{Vec2{y.y, -x.y} * k, Vec2{-y.x, x.x} * k, Vec2{0}};
        // Undoes the move in scaled-back units: for scale 2 and origin (4, 0) it is (-2, 0), so
        // (4, 0) maps back to zero.
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    // 0xff8000 gives r = 1, g = 128 / 255 and b = 0; bits above the lowest 24 are ignored.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {(rgb >> 16 & 0xff) / 255.0f, (rgb >> 8 & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too, unlike WithAlpha, which replaces it.
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;
};

struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Rect Shrink(const Rect& rect) const {
        // With y up, bottom raises min and top lowers max. Insets wider than the rectangle leave
        // it empty.
        return {rect.min + Vec2{left, bottom}, rect.max - Vec2{right, top}};
    }
};

}  // namespace engine
