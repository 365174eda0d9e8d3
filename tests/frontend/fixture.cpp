/*
 * Gives the frontend tests what they need around the engine: a temporary asset folder filled with
 * generated images, sounds and text, a temporary environment variable, a way to run the driver and
 * catch its messages, and a reader for the pictures it writes. The folder and the variable are
 * undone by their destructors, so an AssetDir has to outlive any run or stage that loads from it.
 */
#include "fixture.h"
#include "engine/render/camera.h"
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace fe {

namespace fs = std::filesystem;

AssetDir::AssetDir() {
    std::string pattern = (fs::temp_directory_path() / "gd-frontend-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the folder. If it fails, path_ stays empty.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

AssetDir::~AssetDir() {
    // The error_code form does not throw on a file system error, which matters in a destructor. An
    // empty path means that no folder was made, so nothing is removed.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

void AssetDir::sprite(const std::string& name, int pixels, SDL_Color c) {
    fs::create_directories(path_ / "Sprites");
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    IMG_SavePNG(s, file("Sprites/" + name + ".png").c_str());
    SDL_FreeSurface(s);
}

// Writes a mono 16-bit PCM WAV by hand. For 0.5 seconds, n is 11025 samples, the data takes 22050
// bytes, and the RIFF size is 36 + 22050 = 22086, the 36 being the header bytes that follow that
// size field.
void AssetDir::clip(const std::string& name, float seconds) {
    fs::create_directories(path_ / "Sound");
    const int rate = 22050;
    int n = static_cast<int>(seconds * rate);
    std::ofstream out(file("Sound/" + name + ".wav"), std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + 2 * static_cast<uint32_t>(n));
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(2 * static_cast<uint32_t>(n));
    // A sine of about 439 Hz (22050 × 0.125 / 2π) at under a tenth of full volume. The cast goes
    // through int16_t because converting a negative double straight to an unsigned type is
    // undefined.
    for (int i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(i * 0.125))));
}

void AssetDir::text(const std::string& name, const std::string& content) {
    fs::create_directories(fs::path(file(name)).parent_path());
    std::ofstream(file(name), std::ios::binary) << content;
}

EnvVar::EnvVar(const std::string& name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer. had_ keeps a
    // variable that was unset apart from one that was set but empty.
    const char* old = std::getenv(name.c_str());
    had_ = old != nullptr;
    if (old) old_ = old;
    ::setenv(name.c_str(), value.c_str(), 1);
}

EnvVar::~EnvVar() {
    if (had_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

RunResult run(const std::vector<std::string>& args, const eng::App& app, const AssetDir& assets) {
    eng::sdl::Options defaults;
    defaults.assetRoot = assets.str();
    std::ostringstream err;
    int status = eng::sdl::runGame(args, app, defaults, err);
    return {status, err.str()};
}

// A file that cannot be read gives a picture of size 0 × 0 with no pixels, so check the size
// before calling pixel().
Picture Picture::load(const std::string& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    p.w = s->w;
    p.h = s->h;
    p.px.resize(static_cast<size_t>(p.w * p.h));
    // Copied row by row because a surface's pitch may be larger than the width times 4 bytes.
    for (int y = 0; y < p.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch);
        std::copy(row, row + p.w, p.px.begin() + y * p.w);
    }
    SDL_FreeSurface(s);
    return p;
}

// Compares whole ARGB values, so two pixels that differ only in alpha count as two colours.
int Picture::distinctColours() const {
    return static_cast<int>(std::set<uint32_t>(px.begin(), px.end()).size());
}

std::unique_ptr<eng::Harness> smallStage(const AssetDir& assets, eng::Color background) {
    eng::WorldConfig c = eng::Harness::defaults();
    c.assetRoot = assets.str();
    c.screenWidth = 200;
    c.screenHeight = 100;
    auto h = std::make_unique<eng::Harness>(c);
    auto* cam = h->world().create("Cam")->add<eng::Camera>();
    cam->backgroundColor = background;
    // Half the view's height in units: 100 pixels over 5 units gives 20 pixels a unit, and the
    // 200-pixel width shows 10 units.
    cam->orthographicSize = 2.5f;
    return h;
}

} // namespace fe
