#pragma once

namespace eng {

// Registers TweenAnimation, PathAnimation, LetterAnimator and TimelinePlayer. Safe to call
// more than once.
void registerAnimTypes();

} // namespace eng
