#pragma once
// The real menu level in the main scene, played through the pointer and the back key at the
// screen positions its layout gives. Set-up may write the store; the play only reads state.
#include "engine/base/layers.h"
#include "engine/io/preferences.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game.h"
#include "game/game_types.h"
#include "game/menus/start_ui_manager.h"
#include "game/shell/level_manager.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace menutest {

inline eng::WorldConfig config(const std::string& dataDir = "", int width = 1280,
                               int height = 720) {
    game::registerGameTypes();
    game::defineLayers();
    eng::WorldConfig c = eng::Harness::defaults();
    c.dataDir = dataDir;
    c.screenWidth = width;
    c.screenHeight = height;
    return c;
}

class Menu {
  public:
    using Store = std::function<void(eng::Preferences&)>;
    explicit Menu(const Store& store = {}, const std::string& dataDir = "") : h_(config(dataDir)) {
        if (store) store(h_.world().prefs());
        h_.world().loadScene("Start_0");
        h_.step(2);
    }

    eng::Harness& h() { return h_; }
    eng::World& world() { return h_.world(); }
    eng::Preferences& prefs() { return world().prefs(); }
    game::StartUIManager* ui() { return game::StartUIManager::_instance(); }
    game::LevelManager* levels() { return game::LevelManager::_instance(); }

    // An object of the menu by its path below the menu canvas.
    eng::Object* at(const std::string& path) {
        eng::Object* menu = levels()->start_0.get();
        eng::Object* o = menu ? menu->find("MenuCanvas/" + path) : nullptr;
        EXPECT_TRUE(o) << path;
        return o;
    }
    bool shown(const std::string& path) { return at(path) && at(path)->activeInScene(); }
    // Where a fraction (0..1 per axis, from the lower left) of an element lies on the screen.
    eng::Vec2 screenOf(const std::string& path, eng::Vec2 fraction = {0.5f, 0.5f}) {
        world().ui().layout();
        auto* rect = at(path)->get<eng::RectTransform>();
        eng::Rect r = rect->worldRect();
        return world().ui().canvasToScreen(
            {r.x + r.width * fraction.x, r.y + r.height * fraction.y});
    }
    // A tap on an element, then a few frames for what it starts.
    void tap(const std::string& path) {
        h_.tap(screenOf(path));
        h_.step(3);
    }
    // A drag from one screen point to another in small moves.
    void drag(eng::Vec2 from, eng::Vec2 to, int moves = 12) {
        h_.press(from);
        h_.step();
        for (int i = 1; i <= moves; ++i) {
            h_.move(from + (to - from) * (static_cast<float>(i) / moves));
            h_.step();
        }
        h_.release(to);
        h_.step();
    }
    // The back key, once the guard of the last one has run out.
    void back() {
        h_.step(31);
        h_.back();
        h_.step(2);
    }
    void settle() { h_.run(1.2f); }
    // From the title to the select screen. The opening scene shows first only for a store
    // without a saved level that has not been marked as past it; its skip button leads on.
    void toSelect() {
        bool past = prefs().hasKey("isFirstIn") && prefs().getInt("isFirstIn") == 0;
        bool due = !prefs().hasKey("saveLevel") && !past;
        tap("TitlePanel/TapToStartButton");
        EXPECT_EQ(shown("StartAnimPanel"), due) << "the opening scene after the title tap";
        if (shown("StartAnimPanel")) tap("StartAnimPanel/btnJump");
        settle();
    }
    std::string planet(int chapter) {
        int page = chapter < 4 ? 0 : chapter < 8 ? 1 : 2;
        return "SelectPanel/SelectScorllView/Viewport/Content/page-" + std::to_string(page) +
               "/planet-" + std::to_string(chapter);
    }

  private:
    eng::Harness h_;
};

} // namespace menutest
