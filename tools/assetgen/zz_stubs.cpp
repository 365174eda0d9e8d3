/*
 * Defines three job-adding functions with empty bodies, which add nothing.
 */
#include "tools/assetgen/jobs.h"
namespace assetgen {

void addStory(Jobs&) {}
void addMusic(Jobs&) {}
void addSoundEffects(Jobs&) {}
} // namespace assetgen
