/*
 * Works out one scale, pixels per world unit, and derives the view's extents and both coordinate
 * conversions from it. The scale is recomputed from the scene's screen size on every call, so a
 * resize needs no notification. worldToScreen and screenToWorld are inverses in x and y, and both
 * flip y.
 */
#include "engine/render/camera.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include <algorithm>

namespace eng {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("minHalfWidth", &Camera::minHalfWidth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("isMain", &Camera::isMain)
        .field("postProcessingEnabled", &Camera::postProcessingEnabled)
        .field("bloom", &Camera::bloom)
        .method("switchEffectsOff", &Camera::switchEffectsOff);
}

Camera* Camera::main(const Scene& scene) {
    // Asked many times a frame (the renderer, the camera movers, every view corner).
    for (void* found : scene.keptObjectsOfType<Camera>())
        if (auto* c = static_cast<Camera*>(found); c->isMain && c->activeAndEnabled()) return c;
    return nullptr;
}

float Camera::pixelsPerUnit() const {
    return pixelsPerUnit(scene().screenSize());
}

float Camera::pixelsPerUnit(Vec2 target) const {
    // The lower bound keeps a zero or negative size from dividing by zero or turning the picture
    // over.
    float ppu = target.y / (2 * std::max(orthographicSize, 1e-4f));
    // The smaller scale wins: on a 600 × 1000 target with both sizes 5, height gives 100 and width
    // 60, so 60.
    if (minHalfWidth > 0) ppu = std::min(ppu, target.x / (2 * minHalfWidth));
    return ppu;
}

Vec2 Camera::halfExtents() const {
    Vec2 s = scene().screenSize();
    float ppu = pixelsPerUnit();
    return {s.x / ppu / 2, s.y / ppu / 2};
}

Vec2 Camera::worldToScreen(Vec3 p) const {
    Vec2 s = scene().screenSize();
    Vec3 eye = object().position();
    float ppu = pixelsPerUnit();
    return {s.x / 2 + (p.x - eye.x) * ppu, s.y / 2 - (p.y - eye.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen, float z) const {
    Vec2 s = scene().screenSize();
    Vec3 eye = object().position();
    float ppu = pixelsPerUnit();
    return {eye.x + (screen.x - s.x / 2) / ppu, eye.y - (screen.y - s.y / 2) / ppu, z};
}

} // namespace eng
