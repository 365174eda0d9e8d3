#pragma once
#include "engine/base/ref.h"
#include "engine/world/world.h"

namespace eng {

// The one instance of a behaviour that lives for the whole run: the one held, else one found
// in the current world, else a new persistent object named `name` that carries it.
template <class T> T* findOrCreate(Ref<T>& held, const char* name) {
    if (held) return held.get();
    World& world = World::current();
    if (T* found = world.findObjectOfType<T>()) {
        held = found;
        return found;
    }
    Object* o = world.create(name);
    held = o->add<T>();
    world.markPersistent(o);
    return held.get();
}

} // namespace eng
