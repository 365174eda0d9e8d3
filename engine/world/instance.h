#pragma once
#include "engine/base/ref.h"
#include "engine/base/registry.h"
#include "engine/world/world.h"

namespace eng {

// How the single instance of a class is reached.
enum class Reach {
    Created, // the one created last, until it is destroyed
    Live,    // the one created last, while it is active and enabled (a level being put away
             // keeps its controller a moment; it no longer counts)
    Run,     // a behaviour for the whole run: the one held, else one in the world (active or
             // not), else a new persistent object named after its type that carries it
    Made,    // a plain object made on first use and kept for the run
};

// Gives `T` its `_instance()`. A behaviour of the Created, Live or Run kind calls
// `claimInstance()` when it is created, so the newest one answers.
template <class T, Reach R = Reach::Created> class Instance {
  public:
    static T* _instance() {
        if constexpr (R == Reach::Made) {
            static T one;
            return &one;
        } else {
            T* held = held_.get();
            if constexpr (R == Reach::Live)
                return held && held->activeAndEnabled() ? held : nullptr;
            if constexpr (R == Reach::Run)
                if (!held) return findOrMake();
            return held;
        }
    }

  protected:
    void claimInstance() { held_ = static_cast<T*>(this); }

  private:
    static T* findOrMake() {
        World& world = World::current();
        if (T* found = world.findObjectOfType<T>(true)) {
            held_ = found;
            return found;
        }
        Object* o = world.create(Registry::get().of<T>().name);
        held_ = o->add<T>();
        world.markPersistent(o);
        return held_.get();
    }

    static inline Ref<T> held_;
};

} // namespace eng
