#pragma once
#include "engine/sdl/driver.h"
#include "engine/testing/harness.h"
#include "engine/world/world.h"
#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fe {

// A fresh asset root with a few sprites and clips, removed afterwards.
class AssetDir {
  public:
    AssetDir();
    ~AssetDir();
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // A solid square sprite `pixels` wide under Sprites/NAME.png.
    void sprite(const std::string& name, int pixels, SDL_Color colour);
    // A short tone under Sound/NAME.wav.
    void clip(const std::string& name, float seconds);
    void text(const std::string& name, const std::string& content);

  private:
    std::filesystem::path path_;
};

// A 200 × 100 world over the asset root, its main camera 20 pixels a unit and cleared to
// `background`: small enough that a test can reason about single pixels.
std::unique_ptr<eng::Harness> smallStage(const AssetDir& assets,
                                         eng::Color background = {0, 0, 0, 1});

// An environment variable set for as long as this lives, then put back.
class EnvVar {
  public:
    EnvVar(const std::string& name, const std::string& value);
    ~EnvVar();
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    std::string name_, old_;
    bool had_;
};

struct RunResult {
    int status;
    std::string err;
};

// Runs the driver in this process over the asset root.
RunResult run(const std::vector<std::string>& args, const eng::App& app, const AssetDir& assets);

// An image read back from a PNG; pixel() is 0xAARRGGBB.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    static Picture load(const std::string& file);
    uint32_t pixel(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    int red(int x, int y) const { return pixel(x, y) >> 16 & 0xff; }
    int green(int x, int y) const { return pixel(x, y) >> 8 & 0xff; }
    int blue(int x, int y) const { return pixel(x, y) & 0xff; }
    int distinctColours() const;
};

} // namespace fe
