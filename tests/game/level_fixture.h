#pragma once
// Level tests run against the built asset root, so the shared templates under "Templates/"
// are the real ones. Small scenes are written inline as template JSON.
#include "engine/assets/template_reader.h"
#include "engine/audio/audio.h"
#include "engine/base/layers.h"
#include "engine/io/preferences.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/game.h"
#include "game/game_types.h"
#include "game/shell/level_manager.h"
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace leveltest {

// Harness plus the game's types and layers, and the main scene's camera and level switcher.
class LevelWorld {
  public:
    // `dataDir` keeps the saved state in a file there, as a real run does; `assetRoot` names
    // another asset root than the build's.
    explicit LevelWorld(const std::string& dataDir = "", const std::string& assetRoot = "")
        : h_(prepare(dataDir, assetRoot)) {
        mainScene();
    }

    eng::Harness& h() { return h_; }
    eng::World& world() { return h_.world(); }

    // Clones an inline template as a root of the scene; the menu level is put away first so
    // only the fixture plays.
    eng::Object* spawn(const std::string& json, const std::string& name = "Fixture") {
        hideMenu();
        eng::TemplateReader reader(world().assets());
        auto t = std::make_shared<eng::Template>();
        t->path = name;
        t->root = reader.build(nlohmann::json::parse(json), name, name);
        templates_.push_back(t);
        return world().instantiate(*t);
    }
    // The main scene (camera, level switcher) with a real level opened in it.
    eng::Object* open(const std::string& level) {
        game::startLevel(world(), level);
        return game::LevelManager::_instance()->cur_level.get();
    }
    void mainScene() { world().loadScene("Start_0"); }

    // The effect clips played so far, by name ("explode", "eat2", ...).
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const std::string& path : world().audio().effectsPlayed())
            out.push_back(path.substr(path.rfind('/') + 1));
        return out;
    }
    bool played(const std::string& effect) {
        for (const std::string& e : effects())
            if (e == effect) return true;
        return false;
    }

    // A save that has seen every first-time tip, for tests about something else.
    void seenTips() {
        for (const char* key : {"getWhite", "getBarrier", "getBlue", "getBlackHole", "getClock",
                                "getPortal", "getSphere", "getWave"})
            world().prefs().setInt(key, 1);
    }
    // Whether the menu level is up on its select screen, as after a return from a level.
    bool selectScreenShown() {
        eng::Object* menu = game::LevelManager::_instance()->start_0.get();
        eng::Object* select = menu ? menu->find("MenuCanvas/SelectPanel") : nullptr;
        return select && select->activeInScene();
    }
    // Where a laid-out UI element's centre is on the screen, in pixels.
    eng::Vec2 screenOf(eng::Object& element) {
        eng::Vec2 canvas = element.get<eng::RectTransform>()->worldRect().center();
        return world().ui().canvasToScreen(canvas);
    }
    // Taps the element at `path` (from the scene's top) where it is laid out; false when it is
    // not there or not shown.
    bool tapOn(const std::string& path) {
        eng::Object* element = world().find(path);
        if (!element || !element->activeInScene()) return false;
        h_.tap(screenOf(*element));
        return true;
    }

    void step(int frames = 1) { h_.step(frames); }
    void run(float seconds) { h_.run(seconds); }
    // Runs until the start countdown has let the player go (3.5 s plus a frame).
    void pastCountdown() { h_.run(3.5f + 2 * eng::Harness::kFrame); }

  private:
    static eng::WorldConfig prepare(const std::string& dataDir, const std::string& assetRoot) {
        game::registerGameTypes();
        game::defineLayers();
        eng::WorldConfig config = eng::Harness::defaults();
        config.dataDir = dataDir;
        if (!assetRoot.empty()) config.assetRoot = assetRoot;
        return config;
    }
    void hideMenu() {
        auto* levels = game::LevelManager::_instance();
        if (levels->start_0) levels->start_0->setActive(false);
    }

    eng::Harness h_;
    std::vector<std::shared_ptr<eng::Template>> templates_;
};

// A small play level named `name`: one black hole unit, the player in its sphere, the
// referee after the player, the level canvas; `extra` adds children (JSON objects, comma
// first).
inline std::string miniLevel(const std::string& name = "Level_9_9", const std::string& extra = "",
                             const std::string& player = "[1.5, 0]",
                             const std::string& playerFields = "") {
    return R"({"name": ")" + name + R"(", "children": [
      {"include": "Templates/BlackHoleUnit", "name": "Planet_1"},
      {"include": "Templates/Player", "position": )" +
           player + R"(,
       "set": {"": {"PlayerMove": {"flyFields": ["Planet_1/Field_1"])" +
           (playerFields.empty() ? "" : ", " + playerFields) + R"(}}}},
      {"name": "GameManager", "components": [{"type": "GameManager"}]},
      {"include": "Templates/LevelCanvas"})" +
           extra + "]}";
}

} // namespace leveltest
