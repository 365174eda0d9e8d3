/*
 * Turns drawing and sound functions into queued jobs and gathers the jobs of every asset group
 * into one list. Nothing is drawn or rendered until a job's make is called with the target file.
 */
#include "tools/assetgen/jobs.h"

#include "tools/assetgen/wav.h"

namespace assetgen {

void image(Jobs& jobs, const std::string& path, int width, int height,
           std::function<void(Canvas&)> draw) {
    // Captures by value, since the arguments are gone when the job runs. The canvas is created
    // inside, so each running job has its own.
    jobs.push_back({path + ".png", [=](const std::filesystem::path& file) {
                        Canvas canvas(width, height);
                        draw(canvas);
                        return canvas.savePng(file);
                    }});
}

void clip(Jobs& jobs, const std::string& path, std::function<std::vector<float>()> render) {
    jobs.push_back({path + ".wav", [=](const std::filesystem::path& file) {
                        return writeWav(file, render(), kSampleRate);
                    }});
}

Jobs allJobs() {
    Jobs jobs;
    // The long ones first so the worker threads finish together.
    addMusic(jobs);
    addStory(jobs);
    addBackgrounds(jobs);
    addPlanets(jobs);
    addUi(jobs);
    addStoryUi(jobs);
    addIcons(jobs);
    addGameSprites(jobs);
    addEffectSprites(jobs);
    addHazardSprites(jobs);
    addSoundEffects(jobs);
    addMenuArt(jobs);
    addTipPictures(jobs);
    addSortSounds(jobs);
    return jobs;
}

} // namespace assetgen
