#include "game/shell/level_manager.h"
#include "engine/assets/fields.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/shell/draw_ahead.h"
#include "game/shell/level_music.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include <utility>

namespace game {

namespace {
void playMusic(const std::string& levelName) {
    if (LevelMusic::Play) LevelMusic::Play(LevelManager::kMusicFade, levelName);
}
} // namespace

void LevelManager::describe(eng::TypeBuilder<LevelManager>& t) {
    t.field("start_0", &LevelManager::start_0)
        .field("cur_level", &LevelManager::cur_level)
        .field("levelName", &LevelManager::levelName)
        .method("RestartNormalLevel", &LevelManager::RestartNormalLevel)
        .method("ReturnMainLevel", &LevelManager::ReturnMainLevel)
        .method("RestartMainLevel", &LevelManager::RestartMainLevel)
        .method("FromEndToStart", &LevelManager::FromEndToStart);
}

void LevelManager::onCreated() {
    claimInstance();
    start_0 = buildLevel(MainContainer::start_0);
}

void LevelManager::onStarted() {
    // A level opened before this first frame (started straight into it) keeps its own track.
    std::string shown = cur_level ? LevelNameOf(cur_level->name) : MainContainer::start_0;
    playMusic(shown);
}

std::shared_ptr<eng::Template> LevelManager::loadLevel(const std::string& name) {
    std::string path = MainContainer::LevelsFolder + name;
    auto level = world().assets().load<eng::Template>(path);
    if (!level) world().log().line("no level template \"" + path + "\"");
    return level;
}

eng::Object* LevelManager::buildLevel(const std::string& name) {
    auto level = loadLevel(name);
    return level ? world().instantiate(*level) : nullptr;
}

void LevelManager::discard(eng::Ref<eng::Object>& level) {
    if (!level) return;
    level->setActive(false);
    world().destroy(level.get(), kDiscardDelay);
    level.reset();
}

bool LevelManager::CanOpen(const std::string& sceneName) {
    return loadLevel(sceneName) != nullptr;
}

void LevelManager::DrawAhead(const std::string& sceneName) {
    auto level = world().assets().load<eng::Template>(MainContainer::LevelsFolder + sceneName);
    if (!level || !level->root) return; // said when it is opened
    for (auto* r : level->root->getAllInChildren<eng::SpriteRenderer>(true))
        game::DrawAhead(world(), r->sprite.get());
}

void LevelManager::tick() {
    // While a level plays, the menu it returns to stays named, so its pictures wait decoded.
    constexpr int kEveryFrames = 120;
    if (!cur_level || !start_0 || ++sinceNamed_ < kEveryFrames) return;
    sinceNamed_ = 0;
    for (const auto& shown : menuShows)
        if (shown) DrawAheadOf(world(), *shown);
}

void LevelManager::OpenNormalLevel(const std::string& sceneName) {
    // A name without a template leaves the level shown as it is, and a switch asked for before
    // it in the frame still happens.
    if (!CanOpen(sceneName)) return;
    request([this, sceneName] { open(sceneName); });
}

void LevelManager::RestartNormalLevel() {
    request([this] { restart(); });
}

void LevelManager::ReturnMainLevel() {
    request([this] { returnToMenu(); });
}

void LevelManager::RestartMainLevel() {
    request([this] { rebuildMenu(); });
}

void LevelManager::FromEndToStart() {
    request([this] { endToStart(); });
}

void LevelManager::request(std::function<void()> change) {
    auto done = [this, change = std::move(change)] {
        change();
        world().time().timeScale = 1;
    };
    if (!world().inFrame()) return done();
    pending_ = std::move(done);
    if (switchQueued_) return;
    switchQueued_ = true;
    startSequence(switchAtEndOfFrame());
}

eng::Task LevelManager::switchAtEndOfFrame() {
    co_await eng::endOfFrame();
    switchQueued_ = false;
    if (auto change = std::exchange(pending_, nullptr)) change();
}

void LevelManager::open(const std::string& sceneName) {
    auto level = loadLevel(sceneName);
    if (!level) return;
    discard(cur_level);
    if (start_0) start_0->setActive(false);
    cur_level = world().instantiate(*level);
    sinceNamed_ = kNameNow;
    playMusic(sceneName);
}

void LevelManager::restart() {
    // As when opening: without a template the level shown stays.
    auto level = loadLevel(levelName);
    if (!level) return;
    discard(cur_level);
    // Restarting is playing: the menu, shown by a switch this one replaced, is put away.
    if (start_0) start_0->setActive(false);
    cur_level = world().instantiate(*level);
}

void LevelManager::returnToMenu() {
    if (start_0) start_0->setActive(true);
    playMusic(MainContainer::start_0);
    if (cur_level) world().destroy(cur_level.get());
    cur_level.reset();
}

void LevelManager::rebuildMenu() {
    discard(start_0);
    start_0 = buildLevel(MainContainer::start_0);
    playMusic(MainContainer::start_0);
}

void LevelManager::endToStart() {
    discard(cur_level);
    // The menu kept while the play level ran is never shown again.
    discard(start_0);
    start_0 = buildLevel(MainContainer::start_0);
    playMusic(MainContainer::start_0);
}

} // namespace game
