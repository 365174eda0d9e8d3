#pragma once
#include <cstdint>

namespace assetgen {

uint32_t hash32(uint32_t x);
uint32_t hash(int x, int y, int z, uint32_t seed);
// Uniform in [0, 1) from integer coordinates.
float hashUnit(int x, int y, int z, uint32_t seed);

// Smooth value noise in [0, 1]; the 3-D form lets spheres be textured without seams.
float valueNoise(float x, float y, uint32_t seed);
float valueNoise(float x, float y, float z, uint32_t seed);

// Fractal sum of octaves, normalised back to about [0, 1].
float fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);
float fbm(float x, float y, float z, uint32_t seed, int octaves, float gain = 0.5f);
// Folded octaves for filament-like structure (nebula wisps, cloud streaks), in [0, 1].
float ridged(float x, float y, uint32_t seed, int octaves);

// A small deterministic generator for placing things (stars, craters, notes).
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(hash32(seed ^ 0x9e3779b9u)) {}
    uint32_t next();
    float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(next() % uint32_t(n)); }

  private:
    uint32_t state_;
};

} // namespace assetgen
