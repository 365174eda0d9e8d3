// The WAV header walker on any bytes: a length, never a read outside them.
#include "engine/assets/assets.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> exact(data, data + size); // its own buffer, so any over-read is caught
    float s = eng::wavSeconds(std::string_view(exact.data(), exact.size()));
    if (!std::isfinite(s) || s < 0) std::abort();
    return 0;
}
