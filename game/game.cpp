#include "game/game.h"
#include "engine/base/layers.h"
#include "engine/ui/canvas.h"
#include "game/level/play_cursor.h"
#include "game/shell/language_policy.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include <utility>

namespace game {

namespace {

constexpr const char* kBootScene = "Init";

// Index → name. UI is kept at its own index for the UI widgets; nothing on it collides.
constexpr std::pair<int, const char*> kLayers[] = {
    {0, "Default"},   {1, "Player"},        {2, "PlayerOverlap"}, {3, "Food"},     {4, "Barrier"},
    {5, "BlackHole"}, {6, "Field"},         {7, "Sphere"},        {8, "Boundary"}, {9, "Portal"},
    {10, "UI"},       {11, "CameraTarget"}, {12, "FollowBox"},
};

// The pairs that touch; every other pair passes through. Pickups (blue lives, time) sit on
// "Food" with the white food.
constexpr std::pair<const char*, const char*> kTouching[] = {
    {"Default", "Default"},  {"Default", "Player"},    {"Default", "Food"},
    {"Default", "Barrier"},  {"Player", "Food"},       {"Player", "Barrier"},
    {"Player", "BlackHole"}, {"Player", "Field"},      {"Player", "Sphere"},
    {"Player", "Boundary"},  {"Player", "Portal"},     {"PlayerOverlap", "Food"},
    {"Food", "Portal"},      {"Barrier", "BlackHole"}, {"CameraTarget", "FollowBox"},
};

} // namespace

void defineLayers() {
    for (auto [index, name] : kLayers)
        eng::Layers::define(index, name);
    for (int a = 0; a < eng::Layers::kCount; ++a)
        for (int b = 0; b < eng::Layers::kCount; ++b)
            eng::Layers::setCollides(a, b, false);
    for (auto [a, b] : kTouching)
        eng::Layers::setCollides(eng::Layers::index(a), eng::Layers::index(b), true);
}

void boot(eng::World& world) {
    world.loadScene(kBootScene);
}

namespace {
bool levelIn(eng::World& world, const std::string& name) {
    return ParseLevelName(name) &&
           world.assets().resolve(MainContainer::LevelsFolder + name, {".json"}).has_value();
}

// The story scenes live on the menu's and the last word level's canvases; started by name
// they play on a canvas of their own over the main scene, for a look at them without the way
// there. The closing scene brings the ending card it leads to.
constexpr const char* kOpeningScene = "StartAnimPanel";
constexpr const char* kClosingScene = "FinalAnimPanel";

bool isScene(const std::string& name) {
    return name == kOpeningScene || name == kClosingScene;
}

bool startScene(eng::World& world, const std::string& name) {
    world.loadScene(MainContainer::start_0);
    LevelManager* levels = LevelManager::_instance();
    if (levels->start_0) levels->start_0->setActive(false);
    eng::Object* canvas = world.create("SceneCanvas");
    canvas->add<eng::Canvas>()->sortingOrder = 20;
    eng::Object* panel = world.instantiate("Templates/" + name, canvas);
    if (name == kClosingScene)
        if (eng::Object* card = world.instantiate(std::string("Templates/EndingCard"), canvas))
            card->name = "EndingCard"; // the name the scene finds it by, as on its level
    if (panel) panel->setActive(true);
    return panel != nullptr;
}
} // namespace

bool levelExists(const std::string& name) {
    return eng::World::exists() && (isScene(name) || levelIn(eng::World::current(), name));
}

eng::App app() {
    eng::App a;
    a.title = "Gravity Diary";
    a.program = "gravity-diary";
    a.version = GD_VERSION;
    a.icon = "PlanetsSprite/planet-0-1";
    a.cursorShown = CursorShown;
    a.dataFolder = "gravity-diary";
    a.registerTypes = [] {
        registerGameTypes();
        defineLayers();
    };
    a.boot = boot;
    a.firstScene = kBootScene;
    eng::AppFlag level;
    level.name = "--level";
    level.help = "start straight in this play level";
    level.check = [](eng::World& world, const std::string& name) {
        return isScene(name) || levelIn(world, name) ? std::string()
                                                     : "unknown level \"" + name + "\"";
    };
    level.start = startLevel;
    a.flags.push_back(level);
    eng::AppFlag lan;
    lan.name = "--lan";
    lan.help = "CHS shows Chinese only (the default), EN lets the player pick English";
    lan.choices = {MainContainer::CHS, MainContainer::EN};
    lan.apply = [](eng::World&, const std::string& v) { AllowEnglish(v == MainContainer::EN); };
    a.flags.push_back(lan);
    return a;
}

bool startLevel(eng::World& world, const std::string& name) {
    if (isScene(name)) return startScene(world, name);
    if (!levelIn(world, name)) return false;
    // The main scene brings the camera and the level switcher; its menu stays hidden.
    world.loadScene(MainContainer::start_0);
    LevelManager* levels = LevelManager::_instance();
    levels->OpenNormalLevel(name);
    return static_cast<bool>(levels->cur_level);
}

} // namespace game
