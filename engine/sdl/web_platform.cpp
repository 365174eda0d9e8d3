#include "engine/app/dump_json.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "engine/sdl/platform.h"
#include "engine/world/world.h"
#include <emscripten.h>
#include <string>
#include <sys/stat.h>

namespace eng::sdl {

namespace {
// What the page's frames and questions reach: one game per page.
struct Page {
    World* world = nullptr;
    std::function<bool()> frame;
    struct stat saved {}; // the preference file as last handed to the browser's storage
    std::string dump;
    bool playable = true;
};

Page& page() {
    static Page p;
    return p;
}

// The preference file is rewritten (atomically, so as a new file) whenever the store changes;
// a new one is copied to the browser's storage at once, as the desktop's lands on its disk.
void keepSaves(Page& p) {
    struct stat now {};
    if (stat(p.world->prefs().filePath().c_str(), &now) != 0) return;
    if (now.st_ino == p.saved.st_ino && now.st_mtime == p.saved.st_mtime &&
        now.st_size == p.saved.st_size)
        return;
    p.saved = now;
    EM_ASM({
        if (Module.gdSaveChanged) Module.gdSaveChanged();
    });
}

void callFrame() {
    Page& p = page();
    bool goOn = p.frame();
    keepSaves(p);
    if (!goOn) {
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.gdEnded) Module.gdEnded();
        });
    }
}
} // namespace

bool runFrames(World& world, std::function<bool()> frame) {
    Page& p = page();
    p.world = &world;
    p.frame = std::move(frame);
    // The file the store loaded from is already in the browser's storage.
    stat(world.prefs().filePath().c_str(), &p.saved);
    emscripten_set_main_loop(callFrame, 0, false);
    return true;
}

bool pacesFrames() {
    return true;
}

bool playable() {
    return page().playable;
}

void waitInBackground() {}

} // namespace eng::sdl

// What the page asks of the game.
extern "C" {

// The state of the game as the desktop's --dump writes it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* gd_dump() {
    eng::sdl::Page& p = eng::sdl::page();
    p.dump = p.world ? eng::sdl::dumpWorld(*p.world).dump() : "{}";
    return p.dump.c_str();
}

// The phone's back gesture.
EMSCRIPTEN_KEEPALIVE void gd_back() {
    if (eng::World* w = eng::sdl::page().world) w->input().back();
}

// The page cannot be played (in portrait, or another tab has the game) or can again: the
// game freezes and goes silent as a desktop window that loses focus does. A flag of its own,
// so the browser's focus coming back does not wake a game still covered.
EMSCRIPTEN_KEEPALIVE void gd_set_playable(int playable) {
    eng::sdl::page().playable = playable != 0;
}
}
