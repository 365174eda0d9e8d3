/*
 * Measures signed distances to polygons, hearts and arcs, and builds star outlines. The corner
 * list from starPolygon goes into sdPolygon, and painters turn the resulting distance into
 * coverage or glow. Nothing is kept between calls.
 */
#include "tools/assetgen/shapes.h"

namespace assetgen {

// Needs at least one corner. d stays squared until the end; the sign flips at each edge crossing,
// so either winding order works.
float sdPolygon(V2 p, const std::vector<V2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        V2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sdHeart(V2 p, V2 c, float s) {
    // Two circles meeting in a point; the classic construction is y-up, screens are y-down.
    float k = 1.2f / s;
    V2 q = {std::fabs(p.x - c.x) * k, -(p.y - c.y) * k + 0.55f};
    float d;
    if (q.y + q.x > 1) {
        d = len(q - V2{0.25f, 0.75f}) - 0.35355f;
    } else {
        V2 m = V2{0.5f, 0.5f} * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(dot(q - V2{0, 1}, q - V2{0, 1}), dot(q - m, q - m))) *
            (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d / k;
}

std::vector<V2> starPolygon(V2 c, int points, float ro, float ri, float rotation) {
    std::vector<V2> poly;
    for (int i = 0; i < points * 2; ++i) {
        float a = rotation + kPi * float(i) / float(points);
        float r = (i % 2 == 0) ? ro : ri;
        poly.push_back({c.x + std::sin(a) * r, c.y - std::cos(a) * r});
    }
    return poly;
}

float sdArc(V2 p, V2 c, float r, float mid, float half, float w) {
    V2 q = rotate(p - c, -mid);
    float a = std::atan2(q.y, q.x);
    // Within the opening the distance is to the ring's centre line; beyond it, to the nearer end
    // point, which gives round caps.
    if (std::fabs(a) <= half) return std::fabs(len(q) - r) - w;
    V2 e1 = {std::cos(half) * r, std::sin(half) * r};
    V2 e2 = {e1.x, -e1.y};
    return std::min(len(q - e1), len(q - e2)) - w;
}

} // namespace assetgen
