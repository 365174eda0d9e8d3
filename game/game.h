#pragma once
#include "engine/app/app.h"
#include "engine/world/world.h"
#include "game/game_types.h"
#include <string>

// What the driver calls to run the game.
namespace game {

// The game's physics layers and which of them touch. Call once, before any level loads.
void defineLayers();
// Loads the boot scene, which hands over to the main scene and its menu.
void boot(eng::World& world);
// Straight into a play level, without the boot's wait or the menu (or, by the name
// "StartAnimPanel", into the opening scene). False when there is no such level.
bool startLevel(eng::World& world, const std::string& name);
// Whether `name` is a play level whose template exists under the current world's assets.
bool levelExists(const std::string& name);
// The game as the driver sees it: its names, its types, its boot and its own flags.
eng::App app();

} // namespace game
