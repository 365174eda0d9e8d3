#pragma once
#include "engine/base/sequence.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Object;
class Scene;
class World;
struct TypeInfo;
template <class T> class TypeBuilder;

// A behaviour attached to a scene object. The frame loop calls the virtual hooks; see
// World::frame for their order.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
  public:
    Behaviour() = default;
    // A copy takes a behaviour's own state, never its place: the object, the type and the
    // hooks already run stay those of the copy.
    Behaviour(const Behaviour&) : std::enable_shared_from_this<Behaviour>() {}
    Behaviour& operator=(const Behaviour&) { return *this; }
    virtual ~Behaviour() = default;

    Object& object() const { return *object_; }
    // The scene its object is in; only while the object is in one.
    Scene& scene() const;
    // The world of its object's scene; a behaviour outside one is an error.
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, created, and on an object that is active in the scene.
    bool activeAndEnabled() const;
    bool started() const { return started_; }
    // Its created hook has run: it may hold state beyond its fields.
    bool created() const { return created_; }
    // It has been removed, alone or with its object.
    bool destroyed() const { return destroyed_; }
    const bool* destroyedFlag() const { return &destroyed_; } // for Ref

    // Timed sequences owned by this behaviour.
    SequenceId startSequence(Task task);
    void stopSequence(SequenceId id);
    void stopAllSequences();
    // Calls the method registered under `method` after `delay` scaled seconds; dropped when
    // this behaviour is destroyed first.
    void invoke(const std::string& method, float delay);

    // The hooks, in the words of the rules: created, enabled / disabled, started, every frame,
    // every fixed step, after all frame ticks, contacts, removed.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onStarted() {}
    // The three per-frame hooks left as they are here note that they do nothing, so the frame
    // stops calling them on this behaviour.
    virtual void tick() { markIdle(kIdleTick); }
    virtual void fixedTick() { markIdle(kIdleFixedTick); }
    virtual void lateTick() { markIdle(kIdleLateTick); }
    virtual void onTriggerBegin(Object&) {}
    // Called for every step of an overlap, so it is skipped once found to be this default.
    virtual void onTriggerStay(Object&) { idle_ |= kIdleTriggerStay; }
    virtual void onTriggerEnd(Object&) {}
    virtual void onCollisionBegin(Object&) {}
    virtual void onDestroyed() {}
    bool ignoresTriggerStay() const { return idle_ & kIdleTriggerStay; }

  private:
    friend class Object;
    friend class Scene;
    friend struct TypeInfo;
    enum : uint8_t { kIdleFixedTick = 1, kIdleTick = 2, kIdleLateTick = 4, kIdleTriggerStay = 8 };
    void markIdle(uint8_t hook);
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false; // the enabled hook has run and the disabled one has not since
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t idle_ = 0; // the hooks above found to be left as they are
};

} // namespace eng
