#pragma once
#include "tools/assetgen/canvas.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One file to write. `path` is relative to the asset root and includes the extension.
struct Job {
    std::string path;
    std::function<bool(const std::filesystem::path& file)> make;
};
using Jobs = std::vector<Job>;

// Queues a picture: `path` without extension, e.g. "Sprites/player".
void image(Jobs& jobs, const std::string& path, int width, int height,
           std::function<void(Canvas&)> draw);
// Queues a mono clip at kSampleRate: `path` without extension, e.g. "Sound/Effect/click1".
void clip(Jobs& jobs, const std::string& path, std::function<std::vector<float>()> render);

// Each group of assets adds its own jobs.
void addGameSprites(Jobs& jobs);
void addEffectSprites(Jobs& jobs);
void addHazardSprites(Jobs& jobs);
void addBackgrounds(Jobs& jobs);
void addPlanets(Jobs& jobs);
void addUi(Jobs& jobs);
void addIcons(Jobs& jobs);
void addStory(Jobs& jobs);
void addStoryUi(Jobs& jobs);
void addMusic(Jobs& jobs);
void addSoundEffects(Jobs& jobs);
void addMenuArt(Jobs& jobs);
void addTipPictures(Jobs& jobs);
void addSortSounds(Jobs& jobs);

Jobs allJobs();

} // namespace assetgen
