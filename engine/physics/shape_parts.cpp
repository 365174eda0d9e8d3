#include "engine/physics/shape_parts.h"
#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Box2D merges corners closer than half its linear slop (0.005) and asserts on what is left
// when the outline collapses; staying above the slop keeps every part we hand over valid.
constexpr float kWeld = 0.005f;
constexpr float kMinArea = 1e-5f;
constexpr float kMinRadius = 1e-5f;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Drops repeated corners (including the last against the first).
std::vector<Vec2> welded(const Vec2* points, int count) {
    std::vector<Vec2> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!finite(points[i])) return {};
        if (out.empty() || distance(out.back(), points[i]) >= kWeld) out.push_back(points[i]);
    }
    while (out.size() > 1 && distance(out.back(), out.front()) < kWeld)
        out.pop_back();
    return out;
}

bool convex(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        if (cross(b - a, c - b) < -1e-7f) return false;
    }
    return true;
}

// Box2D merges any two corners closer than its tolerance, not only neighbours; a part whose
// corners would collapse that way is dropped rather than handed over.
void push(const std::vector<Vec2>& p, std::vector<ShapePart>& out) {
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (distance(p[i], p[j]) < kWeld) return;
    ShapePart part;
    part.kind = ShapePart::Kind::Polygon;
    part.count = static_cast<int>(p.size());
    for (size_t i = 0; i < p.size(); ++i)
        part.points[i] = p[i];
    out.push_back(part);
}

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise outline.
void triangulate(std::vector<Vec2> ring, std::vector<ShapePart>& out) {
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross(b - a, c - b) <= 0) continue; // reflex or straight: not an ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                empty = !inTriangle(ring[j], a, b, c);
            }
            if (!empty) continue;
            if (cross(b - a, c - a) * 0.5f > kMinArea) push({a, b, c}, out);
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return; // self-crossing outline: keep what was cut so far
    }
    if (signedArea(ring) > kMinArea) push(ring, out);
}
} // namespace

void addCircle(Vec2 centre, float radius, std::vector<ShapePart>& out) {
    if (!finite(centre) || !std::isfinite(radius) || radius < kMinRadius) return;
    ShapePart part;
    part.kind = ShapePart::Kind::Circle;
    part.count = 1;
    part.points[0] = centre;
    part.radius = radius;
    out.push_back(part);
}

void addPolygon(const Vec2* points, int count, std::vector<ShapePart>& out) {
    std::vector<Vec2> ring = welded(points, count);
    if (ring.size() < 3) return;
    float area = signedArea(ring);
    if (std::fabs(area) <= kMinArea) return;
    if (area < 0) std::reverse(ring.begin(), ring.end()); // a mirrored object turns it around
    if (ring.size() <= ShapePart::kMaxPoints && convex(ring))
        push(ring, out);
    else
        triangulate(std::move(ring), out);
}

void addSegments(const Vec2* points, int count, std::vector<ShapePart>& out) {
    for (int i = 0; i + 1 < count; ++i) {
        Vec2 a = points[i], b = points[i + 1];
        if (!finite(a) || !finite(b) || distance(a, b) < kWeld) continue;
        ShapePart part;
        part.kind = ShapePart::Kind::Segment;
        part.count = 2;
        part.points[0] = a;
        part.points[1] = b;
        out.push_back(part);
    }
}

bool sameShape(const std::vector<ShapePart>& a, const std::vector<ShapePart>& b) {
    auto near = [](float x, float y) {
        return std::fabs(x - y) <= 1e-5f * std::max(1.0f, std::fabs(x));
    };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].count != b[i].count) return false;
        if (!near(a[i].radius, b[i].radius)) return false;
        for (int k = 0; k < a[i].count; ++k)
            if (!near(a[i].points[k].x, b[i].points[k].x) ||
                !near(a[i].points[k].y, b[i].points[k].y))
                return false;
    }
    return true;
}

} // namespace eng
