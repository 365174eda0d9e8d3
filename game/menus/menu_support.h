#pragma once
#include "game/shell/level_name.h"
#include <optional>
#include <string>

namespace eng {
class Object;
class World;
} // namespace eng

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

} // namespace game
