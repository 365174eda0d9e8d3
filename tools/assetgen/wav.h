#pragma once
#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

// A complete 16-bit PCM mono RIFF/WAVE file; samples are clamped to [-1, 1].
std::vector<unsigned char> wavBytes(const std::vector<float>& samples, int sampleRate);
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);

} // namespace assetgen
