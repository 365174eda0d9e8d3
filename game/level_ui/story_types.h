#pragma once

namespace game {

// The word levels, the story scenes and the diary.
void registerStoryTypes();

} // namespace game
