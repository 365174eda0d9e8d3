/*
 * Turns float samples into a mono WAVE file image and stores it. wavBytes builds the whole image
 * in memory, header first, through helpers that append little-endian values to one vector.
 * writeWav then writes that vector out in a single call.
 */
#include "tools/assetgen/wav.h"

#include "tools/assetgen/noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {

namespace {

void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back((unsigned char)(v & 255));
    out.push_back((unsigned char)((v >> 8) & 255));
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
void tag(std::vector<unsigned char>& out, const char* t) {
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)t[i]);
}

} // namespace

std::vector<unsigned char> wavBytes(const std::vector<float>& samples, int sampleRate) {
    uint32_t dataSize = uint32_t(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataSize);
    tag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes, so it is 44 - 8 = 36 plus the data.
    put32(out, 36 + dataSize);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, uint32_t(sampleRate));
    // Bytes per second: at 22050 Hz, 44100.
    put32(out, uint32_t(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    tag(out, "data");
    put32(out, dataSize);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Triangular dither of one step hides the quantisation in quiet fades.
        float d = hashUnit(int(i), 0, 0, 7u) + hashUnit(int(i), 1, 0, 7u) - 1.0f;
        float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f + d;
        // Clamped again because dither can push a full-scale sample past 32767, which would wrap
        // to a negative value.
        put16(out, uint32_t(uint16_t(int16_t(std::clamp(std::lround(v), -32768L, 32767L)))));
    }
    return out;
}

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples,
              int sampleRate) {
    std::vector<unsigned char> bytes = wavBytes(samples, sampleRate);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // False if the file could not be opened, since the write then fails too.
    return bool(f);
}

} // namespace assetgen
