#pragma once

namespace eng {
class World;
}

namespace game {

// The mouse cursor is hidden while the player flies a play level and shows wherever there is
// something to press: the menus, the word levels, a paused level, a tip, the win and game-over
// panels.
bool CursorShown(eng::World& world);

} // namespace game
