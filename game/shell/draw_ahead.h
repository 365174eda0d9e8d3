#pragma once

namespace eng {
class Object;
struct Sprite;
class World;
} // namespace eng

namespace game {

// Names to the renderer the big pictures a screen will draw, so that it may decode them
// before the frame that shows them (smaller ones decode at once when drawn).
void DrawAhead(eng::World& world, const eng::Sprite* sprite);
// The big pictures `root` would draw once shown: its images and sprites on objects active
// below it and not hidden by a clear colour or group. The root itself may be hidden.
void DrawAheadOf(eng::World& world, const eng::Object& root);

} // namespace game
