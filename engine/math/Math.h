// Small value types shared by every module: 2- and 3-vectors (world units unless a field says
// otherwise), RGBA colours with channels in 0..1, and axis-aligned rectangles.
//   Vector3 p = transform.Position() + Vector3{0.5f, 0.0f, 0.0f};
//   Color c = Color::White().WithAlpha(0.5f);
#pragma once
#include <algorithm>
#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    // The divisor is not tested, so callers must keep k away from zero.
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares the floats exactly; values reached by different arithmetic can differ in the last
    // bits. To test for nearness, compare a Length with a tolerance.
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets a two-value list such as {2, 3} make a vector in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not slip unnoticed into functions that take a Vector3, such as
    // Distance.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    [[nodiscard]] constexpr Vector2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// A default colour is opaque white. Nothing here clamps the channels, so arithmetic can take them
// outside 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] static constexpr Color White() { return {1, 1, 1, 1}; }
    [[nodiscard]] static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from Clear to White all four channels are
    // 0.5, a half-transparent grey.
    [[nodiscard]] static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB with full alpha.
    [[nodiscard]] static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0. Bits above the
        // lowest 24 are masked off, so an alpha byte placed there is ignored.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
};

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom in world space, top in screen space: the user's convention
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    [[nodiscard]] constexpr bool Contains(Vector2 p) const {
        // All four edges count as inside: with x = 0 and width = 10, both 0 and 10 match, so a
        // point on the border of two touching rectangles is in both. A negative width or height
        // contains nothing.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

// `t` is not clamped: Lerp(10, 20, 0.25) is 12.5 and Lerp(10, 20, 1.5) is 25. Pass it through
// Clamp01 first where overshoot is unwanted.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Alpha is blended separately, like the other channels; the colours are not weighted by it.
[[nodiscard]] constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// A NaN fails both comparisons and is returned unchanged.
[[nodiscard]] constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Depth counts too: points with equal x and y but different z are not at distance zero.
[[nodiscard]] inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

inline constexpr float kPi = 3.14159265358979323846f;

}  // namespace Engine
