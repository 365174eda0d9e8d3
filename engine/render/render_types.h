#pragma once

namespace eng {

// Registers Camera, SpriteRenderer and TrailRenderer. Safe to call more than once.
void registerRenderTypes();

} // namespace eng
