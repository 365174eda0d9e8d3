#pragma once
#include <string>
#include <vector>

namespace eng {
class Object;
class World;
} // namespace eng

namespace levelcheck {

// Checks a play level, cloned into `world` the way the game opens it, against the contracts
// its behaviours rely on. Each problem is one line; none means the level is sound.
std::vector<std::string> CheckLevel(eng::World& world, eng::Object& level);

// Opens "Levels/<name>" in a fresh headless world over `assetRoot` and checks it. A template
// that does not load (an unknown behaviour or field, a reference that does not resolve, a
// missing asset) is one problem carrying the loader's message. Word levels get the checks of
// word_level_check.h; the menu has nothing to check here.
std::vector<std::string> CheckLevelFile(const std::string& assetRoot, const std::string& name);

// Every level name under "<assetRoot>/Levels", sorted.
std::vector<std::string> LevelNames(const std::string& assetRoot);

} // namespace levelcheck
