#pragma once
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/testing/harness.h"
#include <string>
#include <vector>

namespace physics_test {

using namespace eng;

// One fixed step per frame.
constexpr float kStep = Time::kFixedStep;

// Writes every contact call as "<receiver> <call> <other>".
struct ContactLog : Behaviour {
    std::vector<std::string>* out = nullptr;
    void note(const char* what, Object& other) {
        if (out) out->push_back(object().name + " " + what + " " + other.name);
    }
    void onTriggerBegin(Object& o) override { note("begin", o); }
    void onTriggerStay(Object& o) override { note("stay", o); }
    void onTriggerEnd(Object& o) override { note("end", o); }
    void onCollisionBegin(Object& o) override { note("hit", o); }
};
inline const bool kContactLogKnown = (Registry::get().add<ContactLog>("ContactLog"), true);

inline void listen(Object* o, std::vector<std::string>& log) {
    o->add<ContactLog>()->out = &log;
}

// A circle shape on a new object; no body unless one is added.
inline Object* circle(World& w, const std::string& name, Vec2 at, float radius, bool trigger,
                      Object* parent = nullptr) {
    Object* o = w.create(name, parent);
    o->setPosition({at.x, at.y, 0});
    auto* c = o->add<CircleCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return o;
}

inline Body2D* body(Object* o, BodyType type, Vec2 velocity = {}) {
    auto* b = o->add<Body2D>();
    b->bodyType = type;
    b->velocity = velocity;
    return b;
}

// The calls logged since `from`, which is moved to the end.
inline std::vector<std::string> since(const std::vector<std::string>& log, size_t& from) {
    std::vector<std::string> out(log.begin() + static_cast<long>(from), log.end());
    from = log.size();
    return out;
}

using Lines = std::vector<std::string>;

} // namespace physics_test
