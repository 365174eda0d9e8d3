#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

// Signed distances (negative inside, in pixels) and the little maths the painters share.
namespace assetgen {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

struct V2 {
    float x = 0, y = 0;
    V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float s) const { return {x * s, y * s}; }
};
inline float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float len(V2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline V2 rotate(V2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Antialiased coverage of a distance field; `soft` widens the edge for blurry shapes.
inline float cover(float d, float soft = 1) {
    return clamp01(0.5f - d / soft);
}
inline float gauss(float d, float radius) {
    return std::exp(-(d * d) / (radius * radius));
}
// Glow that falls to exactly zero at `reach`, so sprites never show a hard square edge.
inline float halo(float d, float radius, float reach) {
    return gauss(std::max(d, 0.0f), radius) * smooth(reach, reach * 0.6f, d);
}

inline float sdCircle(V2 p, V2 c, float r) {
    return len(p - c) - r;
}
inline float sdBox(V2 p, V2 c, V2 half, float radius) {
    float qx = std::fabs(p.x - c.x) - half.x + radius, qy = std::fabs(p.y - c.y) - half.y + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float sdSegment(V2 p, V2 a, V2 b, float radius) {
    V2 pa = p - a, ba = b - a;
    float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f));
    return len(pa - ba * h) - radius;
}
inline float sdEllipse(V2 p, V2 c, V2 radii) {
    // A close approximation (exact on the axes), plenty for strokes and silhouettes.
    V2 q = p - c;
    float k0 = std::hypot(q.x / radii.x, q.y / radii.y);
    float k1 = std::hypot(q.x / (radii.x * radii.x), q.y / (radii.y * radii.y));
    return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
}
float sdPolygon(V2 p, const std::vector<V2>& poly);
// Heart centred at c, size s is roughly its width.
float sdHeart(V2 p, V2 c, float s);
// Corners of an n-pointed star, outer radius ro, inner radius ri; feed it to sdPolygon.
std::vector<V2> starPolygon(V2 c, int points, float ro, float ri, float rotation);
// An arc of a ring: centre angle `mid`, half opening `half` (radians), stroke half width w.
float sdArc(V2 p, V2 c, float r, float mid, float half, float w);

// `a` with `b` carved out of it.
inline float opCut(float a, float b) {
    return std::max(a, -b);
}
inline float smoothUnion(float a, float b, float k) {
    float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return lerp(b, a, h) - k * h * (1 - h);
}

} // namespace assetgen
