/*
 * Repeatable noise and random numbers made from integer arithmetic. Lattice corners are hashed to
 * values from 0 up to 1, value noise blends the nearest corners, and fbm and ridged add up octaves
 * of it. Nothing is stored between noise calls, so the same point and seed give the same value in
 * any order; only Rng carries state.
 */
#include "tools/assetgen/noise.h"

#include <cmath>

namespace assetgen {

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

uint32_t hash(int x, int y, int z, uint32_t seed) {
    return hash32(uint32_t(x) * 0x8da6b343u + uint32_t(y) * 0xd8163841u +
                  uint32_t(z) * 0xcb1ab31fu + seed * 0x27d4eb2fu);
}

float hashUnit(int x, int y, int z, uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly. The largest result is 16777215 /
    // 16777216, so 1 is never reached.
    return float(hash(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

float fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring cells meet without visible creases.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

float valueNoise(float x, float y, uint32_t seed) {
    // Floor, not truncation, keeps cells even below zero: -0.25 falls in cell -1 at fraction 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = fade(x - fx), ty = fade(y - fy);
    auto v = [&](int dx, int dy) { return hashUnit(ix + dx, iy + dy, 0, seed); };
    return lerp(lerp(v(0, 0), v(1, 0), tx), lerp(v(0, 1), v(1, 1), tx), ty);
}

float valueNoise(float x, float y, float z, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = int(fx), iy = int(fy), iz = int(fz);
    float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
    auto v = [&](int dx, int dy, int dz) { return hashUnit(ix + dx, iy + dy, iz + dz, seed); };
    float a = lerp(lerp(v(0, 0, 0), v(1, 0, 0), tx), lerp(v(0, 1, 0), v(1, 1, 0), tx), ty);
    float b = lerp(lerp(v(0, 0, 1), v(1, 0, 1), tx), lerp(v(0, 1, 1), v(1, 1, 1), tx), ty);
    return lerp(a, b, tz);
}

float fbm(float x, float y, uint32_t seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 1013u);
        norm += amp;
        amp *= gain;
        // Each octave is turned a little so the lattice does not line up.
        float nx = x * 1.6f + y * 1.2f, ny = -x * 1.2f + y * 1.6f;
        x = nx + 3.1f;
        y = ny + 1.7f;
    }
    // Dividing by the summed weights keeps the range of a single octave. It needs at least one
    // octave, or this is 0 / 0.
    return sum / norm;
}

float fbm(float x, float y, float z, uint32_t seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, z, seed + uint32_t(i) * 1013u);
        norm += amp;
        amp *= gain;
        // Each octave is turned a little so the lattice does not line up.
        float nx = x * 1.6f + y * 1.2f, ny = -x * 1.2f + y * 1.6f;
        x = nx + 3.1f;
        y = ny + 1.7f;
        // The turn above also doubles x and y, as (1.6, 1.2) has length 2, so z is doubled to
        // match.
        z = z * 2.0f + 5.3f;
    }
    return sum / norm;
}

float ridged(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folds the noise around its middle: 0.5 becomes a crest of 1, while 0.25 gives 0.5,
        // squared to 0.25 below.
        float n = 1.0f - std::fabs(valueNoise(x, y, seed + uint32_t(i) * 7919u) * 2 - 1);
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        float nx = x * 1.6f + y * 1.2f, ny = -x * 1.2f + y * 1.6f;
        x = nx + 2.3f;
        y = ny + 4.1f;
    }
    return sum / norm;
}

uint32_t Rng::next() {
    state_ = state_ * 747796405u + 2891336453u;
    // The top four bits of the state choose the shift, from 4 to 19.
    uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
    return (word >> 22u) ^ word;
}

} // namespace assetgen
