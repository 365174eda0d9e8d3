#include "tools/assetgen/jobs.h"
namespace assetgen {


void addUi(Jobs&) {}
void addIcons(Jobs&) {}
void addStory(Jobs&) {}
void addMusic(Jobs&) {}
void addSoundEffects(Jobs&) {}
} // namespace assetgen
