#pragma once

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

class PlayerMove;

// What the orbiting food behaviours share.
PlayerMove* FindPlayerMove(eng::World& world);
// Orbiting food fades away with the win; it gets the fade when it has none of its own.
void EnsureFadeSprite(eng::Object& piece);
// One frame of orbit around the black hole, once play has begun.
void OrbitStep(eng::Object& piece, const eng::Object* blackHole, const PlayerMove* player,
               float speed);

} // namespace game
