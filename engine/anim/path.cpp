/*
 * Turns a list of points into a curve that can be read by distance. The constructor walks the
 * curve in small steps and stores the running length at each; at() finds the step holding the
 * wanted distance and converts it back to a segment and a position within it. Between samples the
 * distance is interpolated, so even speed on a smooth path is approximate.
 */
#include "engine/anim/path.h"
#include <algorithm>

namespace eng {

namespace {
constexpr size_t kSamples = 24;
}

// The size test reads the member points_, since the parameter has been moved from by then.
PathShape::PathShape(std::vector<Vec3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed && points_.size() > 1) {
    if (points_.empty()) return;
    cumulative_.push_back(0);
    Vec3 prev = points_.front();
    for (size_t s = 0; s < segments(); ++s)
        for (size_t k = 1; k <= kSamples; ++k) {
            Vec3 p = onSegment(s, static_cast<float>(k) / kSamples);
            cumulative_.push_back(cumulative_.back() + (p - prev).length());
            prev = p;
        }
}

size_t PathShape::segments() const {
    if (points_.size() < 2) return 0;
    return closed_ ? points_.size() : points_.size() - 1;
}

// Point i, wrapped on a closed path; an open path is extended by mirroring its end points so
// the curve leaves and arrives along its first and last legs.
Vec3 PathShape::point(long i) const {
    long n = static_cast<long>(points_.size());
    // % keeps the sign of i, so n is added before wrapping again: with 4 points, -1 gives 3.
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
    if (i < 0) return points_[0] * 2 - points_[1];
    if (i >= n) return points_[n - 1] * 2 - points_[n - 2];
    return points_[static_cast<size_t>(i)];
}

Vec3 PathShape::onSegment(size_t segment, float u) const {
    long i = static_cast<long>(segment);
    Vec3 p1 = point(i), p2 = point(i + 1);
    if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
    Vec3 p0 = point(i - 1), p3 = point(i + 2);
    float u2 = u * u, u3 = u2 * u;
    // The Catmull-Rom polynomial: u = 0 gives p1 and u = 1 gives p2, so neighbouring segments meet
    // at the points.
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vec3 PathShape::at(float p) const {
    if (points_.empty()) return {};
    if (segments() == 0 || p <= 0) return points_.front();
    if (p >= 1) return closed_ ? points_.front() : points_.back();
    float d = p * length();
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    size_t j = static_cast<size_t>(it - cumulative_.begin()) - 1;
    // Taken when rounding puts d at the full length, or when the path has no length and every
    // entry is 0.
    if (j + 1 >= cumulative_.size()) return at(1);
    float span = cumulative_[j + 1] - cumulative_[j];
    float frac = span > 0 ? (d - cumulative_[j]) / span : 0;
    // Entry j is sample j % 24 of segment j / 24: j = 30 with frac 0.5 is segment 1 at u = 6.5 /
    // 24.
    size_t segment = j / kSamples;
    float u = (static_cast<float>(j % kSamples) + frac) / kSamples;
    return onSegment(segment, u);
}

Vec2 PathShape::direction(float p) const {
    constexpr float e = 1e-3f;
    Vec3 a = at(std::max(p - e, 0.0f)), b = at(std::min(p + e, 1.0f));
    return (b - a).xy().normalized();
}

} // namespace eng
