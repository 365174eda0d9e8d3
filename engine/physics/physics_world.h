#pragma once
#include "engine/base/math.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class b2World;

namespace eng {

class Scene;
class Object;
class Body2D;
class Collider2D;
class Simulation;

// Every layer; a query's mask has bit i set for layer i.
constexpr uint32_t kAllLayers = 0xffffffffu;

struct RaycastHit {
    Object* object = nullptr; // the collider's object
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

// The bridge to Box2D. Each fixed step: every body is put where its node is, Box2D steps,
// dynamic and kinematic bodies write their new position back to their nodes, and the contacts
// become calls on behaviours (trigger begins / stays / ends, collision begins), each with the
// other collider's object. A call goes to the behaviours on the collider's own object and,
// when that object has no body of its own, also to the object whose body it belongs to.
// "Stays" is not called in the step in which an overlap began; it is called in every later
// step while the overlap lasts.
//
// A step's overlaps are those of the poses it starts from: after the fixed ticks and any
// transform moves, before the step's motion by velocity (which shows in the next step). Its
// calls go out once Box2D has finished: ends, then begins, then stays, each group in a
// repeatable order.
// Begins and stays reach enabled behaviours of active objects; ends reach enabled behaviours
// even of an object that has just been deactivated. Calls may deactivate or destroy anything:
// a shape switched off ends its overlaps at once (its queued calls are dropped, and a pair
// whose begin never went out ends silently).
//
// Every pair of shapes whose layers touch (Layers::collides) is reported, whatever their body
// types, as long as one of them is a trigger; two solid shapes collide only when one of them
// is on a dynamic body.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    void step(float dt);

    // Queries see the scene as it is at the call (nodes moved since the last step included)
    // and include triggers. Each object comes once; the order is repeatable run to run.
    std::vector<Object*> overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    std::vector<Object*> overlapCircle(Vec2 centre, float radius, uint32_t layerMask = kAllLayers);
    // The nearest shape the ray enters within maxDistance; a shape around the origin is not hit.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      uint32_t layerMask = kAllLayers);

    // The Box2D world behind the bridge, to measure the bridge against Box2D alone.
    b2World& box2d();

    // Called by the components as they are switched on and off.
    void add(Body2D& body);
    void remove(Body2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);

  private:
    std::unique_ptr<Simulation> sim_;
};

} // namespace eng
