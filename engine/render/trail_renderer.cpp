#include "engine/render/trail_renderer.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include <algorithm>

namespace eng {

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("color", &TrailRenderer::color)
        .field("sprite", &TrailRenderer::sprite)
        .field("sortingOrder", &TrailRenderer::sortingOrder);
}

namespace {
// Closer points than this only move the head; keeps slow trails from piling up points.
constexpr float kMinSpacing = 0.05f;
} // namespace

float TrailRenderer::age(const Point& p) const {
    if (time <= 0) return 1;
    return std::clamp(static_cast<float>((scene().time().time - p.at) / time), 0.0f, 1.0f);
}

void TrailRenderer::lateTick() {
    double now = scene().time().time;
    Vec3 here = object().position();
    while (!points_.empty() && now - points_.front().at > time)
        points_.pop_front();
    // The last point is the head and follows the object until it is kMinSpacing away from
    // the point before it; then it stays and a new head starts.
    if (points_.size() >= 2 &&
        (here - points_[points_.size() - 2].position).length() < kMinSpacing) {
        points_.back() = {here, now};
        return;
    }
    if (!points_.empty() && (here - points_.back().position).length() < 1e-5f) {
        points_.back().at = now;
        return;
    }
    points_.push_back({here, now});
}

} // namespace eng
