#include "engine/anim/tweener.h"

namespace eng {

Tweener::Tweener(World& world) : world_(world) {}
Tweener::~Tweener() = default;
void Tweener::update(float, float) {}

} // namespace eng
