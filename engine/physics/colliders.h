#pragma once
#include "engine/base/behaviour.h"
#include "engine/physics/shape_parts.h"
#include <vector>

namespace eng {

// A 2D shape on a scene object. It belongs to the nearest Body2D on its object or an
// ancestor; with none it is a static shape of its own. Its enabled flag switches the shape,
// its object's layer is its layer and its sizes follow the object's lossy scale. Switching it
// off (or deactivating or destroying its object) ends its overlaps, and the ends are called.
class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;

    // The shape's parts in its body's frame.
    virtual void shape(const Placement& place, std::vector<ShapePart>& out) const = 0;
    // Every number the shape is made from besides the placement (sizes, offsets, points): the
    // bridge builds the parts again only when these or the placement change.
    virtual void shapeInputs(std::vector<float>& out) const = 0;

    void onEnabled() override;
    void onDisabled() override;

  private:
    friend class PhysicsWorld;
    int slot_ = -1; // index in the physics world while the shape is on
};

class CircleCollider : public Collider2D {
  public:
    static void describe(TypeBuilder<CircleCollider>& t);
    float radius = 0.5f;
    Vec2 offset;
    void shape(const Placement& place, std::vector<ShapePart>& out) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

class BoxCollider : public Collider2D {
  public:
    static void describe(TypeBuilder<BoxCollider>& t);
    Vec2 size{1, 1};
    Vec2 offset;
    void shape(const Placement& place, std::vector<ShapePart>& out) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

// A closed outline in the object's local space; concave ones are cut into triangles.
class PolygonCollider : public Collider2D {
  public:
    static void describe(TypeBuilder<PolygonCollider>& t);
    std::vector<Vec2> points;
    void shape(const Placement& place, std::vector<ShapePart>& out) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

// An open line through the points, solid from both sides.
class EdgeCollider : public Collider2D {
  public:
    static void describe(TypeBuilder<EdgeCollider>& t);
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    void shape(const Placement& place, std::vector<ShapePart>& out) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

} // namespace eng
