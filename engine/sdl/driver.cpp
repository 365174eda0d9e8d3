#include "engine/sdl/driver.h"
#include "engine/app/asset_root.h"
#include "engine/app/dump.h"
#include "engine/app/input_script.h"
#include "engine/app/output_file.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/io/folder_lock.h"
#include "engine/io/preferences.h"
#include "engine/io/state_dir.h"
#include "engine/sdl/display.h"
#include "engine/sdl/events.h"
#include "engine/sdl/frame_log.h"
#include "engine/sdl/mixer_opener.h"
#include "engine/sdl/platform.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/window_keeper.h"
#include "engine/world/world.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <optional>
#include <thread>

namespace eng::sdl {

namespace {
// A run failed for a reason the user can fix; the message is one line.
struct RunError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Pictures come and go in buffers of megabytes. glibc's allocator raises its threshold for
// mapping a buffer of its own each time such a buffer is freed, after which big buffers come
// from heaps that keep their freed pages (one heap per drawing thread): a fixed threshold
// gives every big buffer's memory back when it is freed. The drawing threads share one heap
// beside the main thread's, so that what one frees (lines of text, decoding buffers) another
// reuses rather than each thread keeping its own.
void keepBigBuffersApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
#endif
}

// SDL and its helpers for the length of one run.
struct SdlSession {
    explicit SdlSession(bool headless) {
        keepBigBuffersApart();
        // Headless runs draw (if at all) into a surface and never need a display.
        if (headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw RunError(std::string("cannot start SDL: ") + SDL_GetError());
        // Gamepads are a nicety: a system without them still plays. Headless runs take their
        // input from a script only.
        if (!headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            SDL_Log("no gamepads: %s", SDL_GetError());
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) throw RunError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    ~SdlSession() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

// Real frame time from a steady clock; the world caps it.
class FrameClock {
  public:
    float tick() {
        auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        return dt;
    }
    void reset() { last_ = std::chrono::steady_clock::now(); }
    // Sleeps out the rest of a 60th of a second. With a working vsync the present has already
    // waited; without one (software renderers report vsync they do not have) this keeps the
    // loop at 60 frames a second instead of spinning.
    void pace() const {
        auto spent = std::chrono::steady_clock::now() - last_;
        auto frame = std::chrono::microseconds(16667);
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

Vec2 outputSize(const Display* display, const Options& o) {
    if (!display) return {static_cast<float>(o.width), static_cast<float>(o.height)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display->renderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Refuses an output file that cannot be written without waiting, naming it as `what`.
void checkOutput(const std::string& file, const std::string& what) {
    if (file.empty()) return;
    if (std::string why = outputFileProblem(file); !why.empty())
        throw RunError("cannot write the " + what + " \"" + file + "\": " + why);
}

// The opener's device; when there is none, the log says why.
std::unique_ptr<MixerDevice> takeSound(MixerOpener& sound, World& world) {
    std::string why;
    std::unique_ptr<MixerDevice> device = sound.take(why);
    if (!device) world.log().line("no sound: " + why);
    return device;
}

class Run {
  public:
    Run(Options o, App app) : o_(std::move(o)), app_(std::move(app)) {}

    int go() {
        if (!o_.inputFile.empty()) {
            try {
                script_ = InputScript::load(o_.inputFile);
            } catch (const ScriptError& e) {
                throw RunError(e.what());
            }
        }
        // All three before any is opened: a run is not spent only to fail at its end.
        checkOutput(o_.log, "log file");
        checkOutput(o_.screenshot, "screenshot");
        checkOutput(o_.dump, "dump");
        if (!o_.log.empty() && !std::ofstream(o_.log, std::ios::app))
            throw RunError("cannot write the log file \"" + o_.log + "\"");
        std::string dataDir = o_.dataDir.empty() ? defaultDataDir(app_.dataFolder) : o_.dataDir;
        std::string stateDir = o_.dataDir.empty() ? defaultStateDir(app_.dataFolder) : o_.dataDir;
        lock_ = std::make_unique<FolderLock>(dataDir);
        if (lock_->state() == FolderLock::State::Busy)
            throw RunError("another copy is already running with its saves in " + dataDir +
                           "; close it first, or give this one its own --data-dir");
        if (!o_.frameLog.empty() && !(frameLog_ = FrameLog::open(o_.frameLog)))
            throw RunError("cannot write the frame log \"" + o_.frameLog + "\"");
        sdl_.emplace(o_.headless);
        if (app_.registerTypes) app_.registerTypes();

        WorldConfig config;
        config.assetRoot = o_.assetRoot;
        config.dataDir = dataDir;
        config.seed = o_.seed ? *o_.seed : static_cast<uint32_t>(std::time(nullptr));
        config.screenWidth = o_.width;
        config.screenHeight = o_.height;
        world_ = std::make_unique<World>(config);
        World& world = *world_;
        if (config.dataDir.empty())
            world.log().line("no data folder: neither XDG_DATA_HOME nor HOME names an absolute "
                             "path, so nothing is saved this run (name one with --data-dir DIR)");
        if (std::string file = logFile(stateDir); !file.empty()) {
            // Lines the world wrote while being made (a preference file moved aside, say)
            // belong in the file too: they are written again once it is open.
            std::vector<std::string> early = world.log().lines();
            world.log().clear();
            world.log().setEcho(false);
            bool open = world.log().toFile(file, o_.log.empty() ? kLogCap : 0);
            for (const std::string& line : early)
                world.log().line(line);
            world.log().setEcho(config.echoLog);
            if (!open) world.log().line("no log file: cannot write " + file);
        }

        for (const AppFlag& f : app_.flags)
            if (auto value = o_.flags.find(f.name); value != o_.flags.end() && f.check)
                if (std::string why = f.check(world, value->second); !why.empty())
                    throw RunError(why);

        if (!startFlag()) checkFirstScene(world);

        if (!o_.headless) {
            std::string why;
            keeper_ = std::make_unique<WindowKeeper>(stateDir, world.log());
            WindowPlacement p = keeper_->placement(o_.width, o_.height, o_.windowGiven);
            display_ = Display::window(app_.title, p.width, p.height, why, p.x, p.y, p.flags);
            if (!display_) throw RunError("cannot open a window: " + why);
            keeper_->opened(display_->sdlWindow());
            if (auto icon = world.assets().resolve(app_.icon, {".png"}))
                setWindowIcon(display_->sdlWindow(), *icon);
            renderer_ = std::make_unique<Renderer>(display_->renderer());
            // Last of the start's SDL set-up (the window sets a hint): from here on nothing
            // starts or stops an SDL subsystem until the probe is over.
            sound_ = std::make_unique<MixerOpener>();
        }
        world.setScreenSize(outputSize(display_.get(), o_));

        start(world);

        // Headless runs have no display to keep time by: a 60th of a second per frame.
        fixedDt_ = o_.dt ? *o_.dt : (o_.headless ? 1.0f / 60 : 0);
        if (runFrames(world, [this] { return frame(*world_); })) {
            handedOver_ = true;
            return 0;
        }
        if (keeper_) keeper_->save();
        // A run over before the probe still says why it had no sound.
        if (sound_) takeSound(*sound_, world);
        finish(world, display_.get(), renderer_.get());
        return 0;
    }

    // The frames went on after go() returned: the run must stay alive.
    bool handedOver() const { return handedOver_; }

  private:
    // The log a run keeps: the one --log names, else one in the state folder, capped.
    static constexpr std::uintmax_t kLogCap = 1 << 20;
    std::string logFile(const std::string& stateDir) const {
        if (!o_.log.empty() || stateDir.empty()) return o_.log;
        std::error_code ec;
        std::filesystem::create_directories(stateDir, ec);
        std::string name = app_.program.empty() ? "game" : app_.program;
        return (std::filesystem::path(stateDir) / (name + ".log")).string();
    }

    const AppFlag* startFlag() const {
        for (const AppFlag& f : app_.flags)
            if (f.start && o_.flags.count(f.name)) return &f;
        return nullptr;
    }

    void checkFirstScene(World& world) const {
        if (app_.firstScene.empty()) return;
        std::string path = "Scenes/" + app_.firstScene;
        std::string where = " in the asset folder " + o_.assetRoot;
        if (!world.assets().resolve(path, {".json"}))
            throw RunError("no scene \"" + app_.firstScene + "\"" + where + " (no " + path +
                           ".json)");
        if (!world.assets().load<Template>(path))
            throw RunError("cannot load the scene \"" + app_.firstScene + "\"" + where + ": " +
                           world.assets().lastError());
    }

    // The game's flags are taken in, in the game's order; the first flag that starts the game
    // replaces the normal boot.
    void start(World& world) {
        for (const AppFlag& f : app_.flags)
            if (auto value = o_.flags.find(f.name); value != o_.flags.end() && f.apply)
                f.apply(world, value->second);
        if (const AppFlag* f = startFlag()) {
            const std::string& value = o_.flags.at(f->name);
            if (!f->start(world, value))
                throw RunError("cannot start with " + f->name + " \"" + value + "\"");
            return;
        }
        if (app_.boot) app_.boot(world);
    }

    // One frame: events, the world's step and the picture. False when the run is over.
    bool frame(World& world) {
        if (o_.frames && frame_ >= *o_.frames) return false;
        if (frameLog_) frameLog_->begin();
        Display* display = display_.get();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (keeper_) keeper_->observe(e);
            switch (pump_.handle(e, world.input())) {
            case EventPump::Action::Quit:
                return false;
            case EventPump::Action::ToggleFullscreen:
                if (display) display->toggleFullscreen();
                break;
            case EventPump::Action::None:
                break;
            }
        }
        if (bool running = pump_.running() && playable(); running != wasRunning_) {
            wasRunning_ = running;
            if (wasRunning_) {
                world.audio().device().resumeAll();
                clock_.reset();
            } else {
                world.audio().device().pauseAll();
            }
        }
        if (!wasRunning_) {
            // In the background nothing advances; wait for the app to come back.
            waitInBackground();
            return true;
        }
        // Until the device comes the game plays on the silent one: effects are dropped and
        // the music and volumes are passed on when it is set. Taken only in the foreground,
        // so a new device never plays in the background.
        if (sound_ && sound_->ready()) {
            if (auto device = takeSound(*sound_, world)) world.audio().setDevice(std::move(device));
            sound_.reset();
        }
        script_.deliver(frame_, world.input());
        world.setScreenSize(outputSize(display, o_));
        float dt = clock_.tick();
        world.frame(fixedDt_ > 0 ? fixedDt_ : dt);
        ++frame_;
        if (world.quitRequested()) return false;
        if (keeper_) keeper_->showCursor(!app_.cursorShown || app_.cursorShown(world));
        const char* drawn = "-";
        if (display && renderer_)
            drawn = kDrawn[static_cast<int>(renderer_->show(world, *display))];
        if (frameLog_) frameLog_->end(frame_ - 1, drawn);
        if (display && renderer_ && !pacesFrames()) clock_.pace();
        return true;
    }

    void finish(World& world, Display* display, Renderer* renderer) {
        if (!o_.screenshot.empty()) {
            checkOutput(o_.screenshot, "screenshot"); // the run may have been long
            std::unique_ptr<Display> offscreen;
            std::unique_ptr<Renderer> own;
            if (!renderer) {
                std::string why;
                offscreen = Display::offscreen(o_.width, o_.height, why);
                if (!offscreen) throw RunError("cannot draw the screenshot: " + why);
                own = std::make_unique<Renderer>(offscreen->renderer());
                renderer = own.get();
                world.setScreenSize(outputSize(offscreen.get(), o_));
            } else {
                world.setScreenSize(outputSize(display, o_));
            }
            // The state has not changed since the last frame drawn: drawing it again gives
            // the same picture, and reading back a presented window is not reliable.
            Display* on = offscreen ? offscreen.get() : display;
            renderer->draw(world, on ? on->pixels() : nullptr);
            if (!renderer->savePng(o_.screenshot))
                throw RunError("cannot write the screenshot \"" + o_.screenshot + "\"");
        }
        world.prefs().flush();
        checkOutput(o_.dump, "dump");
        if (!o_.dump.empty() && !writeDump(world, o_.dump))
            throw RunError("cannot write the dump \"" + o_.dump + "\"");
    }

    static constexpr const char* kDrawn[] = {"full", "part", "none"};

    // Kept by the run rather than its start, so frames called by the browser find them.
    // Members go in reverse: the sound, the window and the world before SDL itself.
    Options o_;
    App app_;
    InputScript script_;
    std::unique_ptr<FolderLock> lock_;
    std::unique_ptr<WindowKeeper> keeper_;
    std::unique_ptr<FrameLog> frameLog_;
    std::optional<SdlSession> sdl_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Renderer> renderer_;
    // Gone before SDL is: its destructor waits for the probe.
    std::unique_ptr<MixerOpener> sound_;
    EventPump pump_;
    FrameClock clock_;
    bool wasRunning_ = true;
    float fixedDt_ = 0;
    long frame_ = 0;
    bool handedOver_ = false;
};
} // namespace

int runGame(const std::vector<std::string>& args, const App& app, const Options& defaults,
            std::ostream& err, const std::string& programDir) {
    try {
        Options o = parseOptions(args, defaults, app);
        if (o.assetRoot.empty()) {
            auto found = findAssetRoot(programDir, app.dataFolder);
            if (!found) throw RunError(noAssetRootMessage(programDir, app.dataFolder));
            o.assetRoot = found->string();
        }
        if (std::error_code ec; !std::filesystem::is_directory(o.assetRoot, ec))
            throw RunError("no asset folder " + o.assetRoot + "; name one with --assets DIR");
        // On the heap: in the browser the frames outlive this call.
        auto run = std::make_unique<Run>(std::move(o), app);
        int status = run->go();
        if (run->handedOver()) run.release(); // the page calls its frames from now on
        return status;
    } catch (const HelpRequested& h) {
        std::cout << h.what();
        return 0;
    } catch (const std::exception& e) {
        err << (app.program.empty() ? "" : app.program + ": ") << e.what() << '\n';
        return 1;
    }
}

int runMain(int argc, char** argv, const App& app) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runGame(args, app, Options{}, std::cerr, programDir(argc > 0 ? argv[0] : "").string());
}

} // namespace eng::sdl
