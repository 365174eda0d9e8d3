// The word levels' answer to a sentence in the wrong order: two soft, low bell notes falling,
// kind rather than harsh, so trying again does not feel like a punishment.
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {
Buffer notQuite() {
    Buffer b(toSamples(1.4f), 0.0f);
    play(b, Voice::Bell, {0, 0.18f, 67, 0.55f}, false);
    play(b, Voice::Bell, {0.16f, 0.3f, 62, 0.5f}, false);
    play(b, Voice::Pad, {0, 0.45f, 50, 0.18f}, false);
    reverb(b, 0.3f, 0.7f, false);
    normalise(b, 0.3f);
    trimAndFade(b, 0.002f, 0.15f);
    return b;
}

// A card settling into its place as a hint: one warm pluck with a glassy echo.
Buffer settle() {
    Buffer b(toSamples(1.6f), 0.0f);
    play(b, Voice::Pluck, {0, 0.3f, 72, 0.7f}, false);
    play(b, Voice::Glass, {0.05f, 0.4f, 84, 0.25f}, false);
    echo(b, 0.18f, 0.3f, 0.3f, false);
    normalise(b, 0.4f);
    trimAndFade(b, 0.002f, 0.2f);
    return b;
}
} // namespace

void addSortSounds(Jobs& jobs) {
    clip(jobs, "Sound/Effect/sortWrong", notQuite);
    clip(jobs, "Sound/Effect/sortHint", settle);
}

} // namespace assetgen
