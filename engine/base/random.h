#pragma once
#include <cstdint>
#include <random>

namespace eng {

// One seedable source for every random number, so a seeded run repeats exactly.
class Random {
  public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // Whole number in [low, high); low when the range is empty.
    int range(int low, int high) {
        if (high <= low) return low;
        return low + static_cast<int>(gen_() % static_cast<uint32_t>(high - low));
    }
    // Real number in [low, high].
    float range(float low, float high) {
        double u = static_cast<double>(gen_()) / 4294967295.0;
        return static_cast<float>(low + (high - low) * u);
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937 gen_;
};

} // namespace eng
