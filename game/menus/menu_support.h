#pragma once
#include "engine/base/object.h"
#include "game/shell/level_name.h"
#include <optional>
#include <string>

namespace game {

// The furthest level the player may open, from "maxOpenLevel". A value that is not a name of
// the level list counts as absent, so a damaged store opens the start of the game only.
std::optional<LevelNumber> OpenProgress();

// Calls a method registered on the first active behaviour of type `type` in the scene, for
// controllers the menu only knows by name (the diary, the tips). False when there is none.
bool CallByName(const std::string& type, const std::string& method);
// Whether the scene holds an active behaviour of type `type`.
bool ExistsByName(const std::string& type);

// The number after the last "-" of an object name ("planet-3" gives 3); nothing when absent.
std::optional<int> NumberAfterDash(const std::string& name);

// Every button press: the click of the click convention.
void Click();

// The behaviour `T` of the object at `path` below `o`; null when either is missing.
template <class T> T* below(eng::Object* o, const char* path) {
    eng::Object* found = o ? o->find(path) : nullptr;
    return found ? found->get<T>() : nullptr;
}

// Switches an object on or off, when there is one.
void setActive(eng::Object* o, bool on);

} // namespace game
