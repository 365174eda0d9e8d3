#pragma once
#include "engine/base/object.h"
#include "engine/base/ref.h"
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include <box2d/box2d.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// The Box2D side of the bridge: what is kept per body and per collider, the step, and the
// contact bookkeeping.
//
// Every Box2D body is dynamic inside. Box2D pairs nothing without a dynamic body, yet the
// levels need areas moved by their transforms to meet static areas; so the static and
// kinematic behaviour is ours: such bodies go back to their nodes before each step, carry a
// mass too large to be pushed, sleep through steps in which they stay put, and two of them
// meet only where a trigger is involved. Dynamic bodies never sleep.
class Simulation {
  public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    int addBody(Body2D& body);
    void removeBody(int slot);
    int addCollider(Collider2D& collider);
    void removeCollider(int slot);

    // Bodies to their nodes, shapes rebuilt where they changed. Done before each step and
    // before each query.
    void sync();
    void step(float dt);

    b2World& box2d() { return world_; }
    // The collider's object behind a Box2D fixture, and its layer.
    Object* objectOf(b2Fixture* f) const;
    int layerOf(b2Fixture* f) const;

  private:
    struct BodySlot {
        Body2D* body = nullptr; // null for the implicit static body of a collider without one
        Object* node = nullptr; // null while the slot is free
        Ref<Object> nodeRef;
        b2Body* b2 = nullptr;
        std::vector<int> colliders;
        BodyType type = BodyType::Static;
        bool fixedRotation = true;
        bool massDirty = true;
        bool moved = true;   // put elsewhere or given new shapes in this sync
        bool driven = false; // has a velocity of its own
        int triggers = 0, shapes = 0;
        b2Vec2 before{0, 0}; // pose handed to Box2D for the step
        float beforeAngle = 0;
        float z = 0;
    };
    struct ColliderSlot {
        Collider2D* collider = nullptr; // null while the slot is free
        Object* object = nullptr;
        Ref<Object> objectRef;
        int body = -1; // -1 until the next sync finds its body
        // The body's object when it is not the collider's own. Kept when that body goes, so
        // the ends the collider's removal causes still reach it.
        Ref<Object> owner;
        std::vector<b2Fixture*> fixtures;
        std::vector<ShapePart> built, scratch;
        // What `built` was last checked against; while both stay the same the parts would come
        // out the same, so they are not made again.
        Placement placed;
        std::vector<float> inputs, scratchInputs;
        int layer = 0;
        bool trigger = false;
        bool rebuild = true;
        int pairs = 0; // overlaps currently counted
        // The last search for its body, and when it was made.
        int found = -1;
        SceneStamp searched;
        uint64_t searchedBodies = 0;
    };
    struct Contact {
        enum class Kind { TriggerBegin, TriggerStay, TriggerEnd, CollisionBegin };
        Kind kind;
        int sa, sb; // the colliders' slots
        Ref<Object> a, aOwner, b, bOwner;
    };
    struct Filter : b2ContactFilter {
        const Simulation* sim = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };

    static uint64_t key(int a, int b);
    static int slotOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

    int newBodySlot(Object& node, Body2D* body);
    void freeBody(int slot);
    int findBody(const Object* o) const;
    void attach(int collider, int body);
    void detach(int collider);
    void refilter(ColliderSlot& c);
    void destroyFixtures(ColliderSlot& c);
    void buildFixtures(int collider);
    bool reshapeInPlace(ColliderSlot& c);
    void applySettings(BodySlot& b);
    void syncBody(BodySlot& b);
    void settle();
    void syncCollider(int collider);
    Placement placement(const ColliderSlot& c, const BodySlot& b) const;
    void writeBack();

    // Contacts (contacts.cpp).
    void collectContacts();
    Contact contact(Contact::Kind kind, int a, int b) const;
    bool triggerPair(int a, int b) const;
    void endPairsOf(int collider);
    void dispatch();
    static void deliver(Contact::Kind kind, const Ref<Object>& to, const Ref<Object>& other);

    b2World world_;
    Filter filter_;
    std::vector<BodySlot> bodies_;
    std::vector<ColliderSlot> colliders_;
    std::vector<int> freeBodies_, freeColliders_;
    std::unordered_map<const Object*, int> bodyOf_; // enabled Body2D by object
    uint64_t bodiesChanged_ = 0;                    // goes up with every change to bodyOf_
    std::vector<uint64_t> pairs_, nextPairs_;       // touching collider pairs, sorted
    std::vector<Contact> events_, begins_, stays_;
    bool dispatching_ = false;
    size_t nextEvent_ = 0; // while dispatching: the first call not yet made
};

} // namespace eng
