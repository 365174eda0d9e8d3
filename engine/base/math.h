/*
 * Small value types for positions, directions and colours, with the arithmetic on them. Angles are
 * in degrees throughout and turn into radians just for the library calls. Equality compares floats
 * exactly, with no tolerance.
 */
#pragma once
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // A vector of length 1e-6 or less gives the zero vector instead of a division by almost
    // nothing, so callers cannot count on length 1.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
};

inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float distance(Vec2 a, Vec2 b) {
    return (a - b).length();
}

// Counter-clockwise rotation by degrees, the way the depth axis turns things on screen.
inline Vec2 rotated(Vec2 v, float degrees) {
    // Most objects are not turned; this is the general case's arithmetic with cos 1 and sin +0,
    // to the bit, without the two library calls.
    if (degrees == 0 && !std::signbit(degrees)) return {v.x - v.y * 0.0f, v.x * 0.0f + v.y};
    // (1, 0) turned by 90 has c near 0 and s = 1, which gives about (0, 1).
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 passes wherever a Vec3 is taken, with depth 0.
    Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// t is not clamped here or in the overloads below: from 2 to 6, t = 0.5 gives 4 and t = 1.5 gives
// 8.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Opaque white unless set otherwise.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Angle in degrees normalised to (-180, 180].
inline float wrapDegrees(float d) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 190 becomes -170, 540 becomes 180, and -180 becomes 180.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

} // namespace eng
