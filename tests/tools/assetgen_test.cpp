/*
 * Tests the asset generator at three levels: the raw WAV and canvas bytes, the list of jobs, and
 * the files that chosen jobs write. The job tests look a job up by its path, let it write into a
 * temporary folder and read the bytes back. Nothing is compared with stored reference files; the
 * checks rest on format rules, on two runs agreeing, and on measurements taken from the samples.
 */
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/jobs.h"
#include "tools/assetgen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path dir;
    Scratch() {
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable
        // string. If it fails, dir stays empty.
        std::string pattern = (fs::temp_directory_path() / "gd-assetgen-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~Scratch() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A file that cannot be opened yields an empty vector, so callers check for that before comparing
// contents.
std::vector<unsigned char> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian number from its highest byte down: the bytes 0x22 0x56 give 0x5622, which
// is 22050. The caller must keep at + bytes within the buffer.
uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | b[at + size_t(i)];
    return v;
}

// The result refers into jobs, so the list must outlive its use. A missing path throws, which
// fails the test at once.
const Job& findJob(const Jobs& jobs, const std::string& path) {
    auto it = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.path == path; });
    if (it == jobs.end()) throw std::runtime_error("no job for " + path);
    return *it;
}

fs::path make(const Job& job, const fs::path& root) {
    fs::path file = root / job.path;
    // Job paths contain folders, and these must exist before the job opens its file.
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(job.make(file)) << job.path;
    return file;
}

} // namespace

TEST(Wav, HeaderDescribesMono16BitPcmAndSamplesAreClamped) {
    std::vector<unsigned char> b = wavBytes({0.0f, 0.5f, -1.0f, 2.0f}, 22050);
    // The header takes 44 bytes, and four samples of two bytes each add 8.
    ASSERT_EQ(b.size(), 44u + 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 8 less than the file: 44 here.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);    // fmt chunk size
    EXPECT_EQ(le(b, 20, 2), 1u);     // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);     // mono
    EXPECT_EQ(le(b, 24, 4), 22050u); // sample rate
    // One channel of two bytes at 22050 samples a second makes 44100.
    EXPECT_EQ(le(b, 28, 4), 44100u); // bytes per second
    EXPECT_EQ(le(b, 32, 2), 2u);     // block align
    EXPECT_EQ(le(b, 34, 2), 16u);    // bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le(b, 40, 4), 8u);
    // The cast to int16_t brings back the sign that le drops.
    auto sample = [&](size_t i) { return int16_t(le(b, 44 + 2 * i, 2)); };
    EXPECT_NEAR(sample(0), 0, 1);
    EXPECT_NEAR(sample(1), 16384, 2);
    EXPECT_NEAR(sample(2), -32767, 1);
    // 2.0 lies outside the range and must stop at the maximum instead of wrapping to a negative
    // value.
    EXPECT_EQ(sample(3), 32767);
}

TEST(Canvas, WritesStraightAlphaAndLeavesUntouchedPixelsClear) {
    Canvas c(2, 1);
    c.over(0, 0, paint(hex(0xff0000), 0.5f));
    std::vector<unsigned char> b = c.toBytes();
    // The canvas holds premultiplied red 0.5, and dividing by alpha 0.5 brings back the full 255.
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 0);
    // 0.5 * 255 is 127.5, and dither may tip it either way, so one step of tolerance is allowed.
    EXPECT_NEAR(b[3], 128, 1);
    EXPECT_EQ(std::vector<unsigned char>(b.begin() + 4, b.end()), std::vector<unsigned char>(4, 0));
}

// The files the game and its data refer to by name.
TEST(Catalogue, HoldsEveryAssetTheGameNamesExactlyOnce) {
    std::vector<std::string> want = {"Sprites/player.png",
                                     "Sprites/blackhole.png",
                                     "Sprites/sphere.png",
                                     "Sprites/sphere_lit.png",
                                     "Sprites/field.png",
                                     "Sprites/food.png",
                                     "Sprites/barrier.png",
                                     "Sprites/portal_white.png",
                                     "Sprites/boundary.png",
                                     "Sprites/glow.png",
                                     "Backgrounds/space-0.png",
                                     "Backgrounds/space-8.png",
                                     "PlanetsSprite/planet-0-1.png",
                                     "PlanetsSprite/planet-8-3.png",
                                     "UI/panel.png",
                                     "UI/icon_science.png",
                                     "UI/hand.png",
                                     "UI/diary_cover.png",
                                     "Story/open-6.png",
                                     "Story/end-6.png",
                                     "Sound/BGM/main.wav",
                                     "Sound/BGM/B.wav",
                                     "Sound/Effect/DragText.wav",
                                     "Sound/Effect/gameOver.wav",
                                     "Sound/Effect/protector.wav",
                                     "Sound/Effect/Victory.wav",
                                     "Sound/Effect/VictoryB.wav",
                                     "Sound/Effect/explode.wav"};
    for (int n = 0; n <= 8; ++n)
        want.push_back("Sound/BGM/chapter-" + std::to_string(n) + ".wav");
    const std::pair<const char*, int> numbered[] = {
        {"click", 4}, {"text", 5}, {"portal", 3}, {"eat", 3}, {"change", 5}};
    for (const auto& [name, count] : numbered)
        for (int k = 1; k <= count; ++k)
            want.push_back("Sound/Effect/" + std::string(name) + std::to_string(k) + ".wav");

    Jobs jobs = allJobs();
    std::multiset<std::string> have;
    for (const Job& j : jobs)
        have.insert(j.path);
    for (const std::string& p : want)
        EXPECT_EQ(have.count(p), 1u) << p;
    // A set drops repeats, so equal sizes prove that no path is registered twice, including paths
    // missing from the list above.
    EXPECT_EQ(std::set<std::string>(have.begin(), have.end()).size(), have.size());
}

TEST(Generation, WritesTheSameBytesEveryTime) {
    Jobs jobs = allJobs();
    // Separate folders keep the second run from reading or overwriting the first run's file.
    Scratch a, b;
    for (const char* path :
         {"Sprites/barrier.png", "UI/icon_restart.png", "PlanetsSprite/planet-6-1.png",
          "Sound/Effect/eat2.wav", "Sound/Effect/portal1.wav"}) {
        const Job& job = findJob(jobs, path);
        std::vector<unsigned char> first = readFile(make(job, a.dir));
        EXPECT_FALSE(first.empty()) << path;
        EXPECT_EQ(first, readFile(make(job, b.dir))) << path;
    }
}

TEST(Music, LoopsForHalfAMinuteWithoutAJumpAtTheSeam) {
    Scratch s;
    std::vector<unsigned char> b = readFile(make(findJob(allJobs(), "Sound/BGM/B.wav"), s.dir));
    ASSERT_GT(b.size(), 44u);
    // Mono 16-bit samples take two bytes each after the 44-byte header.
    size_t n = (b.size() - 44) / 2;
    EXPECT_GE(double(n) / kSampleRate, 30.0);
    auto at = [&](size_t i) { return int(int16_t(le(b, 44 + 2 * i, 2))); };
    // Across the seam the wave moves no more than it typically does from one sample to the next.
    double meanStep = 0;
    // Sums the absolute differences of the n - 1 neighbouring pairs; without the absolute value,
    // rises and falls would cancel out.
    for (size_t i = 1; i < n; ++i)
        meanStep += std::abs(at(i) - at(i - 1));
    meanStep /= double(n - 1);
    // When the clip loops, the last sample is followed by the first, so that pair is held to five
    // times the mean step.
    EXPECT_LE(std::abs(at(0) - at(n - 1)), 5 * meanStep);
}
