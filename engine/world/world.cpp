/*
 * Owns the servers a scene runs on and drives them one frame at a time. The constructor makes the
 * new world the current one and provides its servers to the scene; frame() then advances the clock
 * and calls input, fixed steps, ticks, tweens and destructions in a set order. Scene loads wait in
 * loads_ until updateSceneLoads() switches them, at the start of a frame or at once when
 * loadScene() is called outside one. A static list of live worlds lets the destructor hand the
 * current role to another world.
 */
#include "engine/world/world.h"
#include "engine/anim/tweener.h"
#include "engine/audio/audio.h"
#include "engine/io/preferences.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "engine/world/engine_types.h"
#include <algorithm>

namespace eng {

namespace {
World*& currentWorld() {
    static World* w = nullptr;
    return w;
}

// Every world alive, oldest first. Worlds may go in any order (a test replacing its world
// makes the new one before the old one goes), so the one made before is not always alive.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> all;
    return all;
}
} // namespace

// The parameter is moved from first, so the asset root is read from config_, which is declared
// before assets_ and therefore already filled.
World::World(WorldConfig config)
    : Scene(config.seed), config_(std::move(config)), assets_(config_.assetRoot, &log()) {
    setScreenSize(
        {static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)});
    setWorld(this);
    registerEngineTypes();
    liveWorlds().push_back(this);
    currentWorld() = this;
    currentScheduler() = &scheduler();
    log().setEcho(config_.echoLog);
    prefs_ = std::make_unique<Preferences>(config_.dataDir, &log());
    audio_ = std::make_unique<Audio>();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    ui_ = std::make_unique<UiSystem>(*this);
    tweens_ = std::make_unique<Tweener>(*this);
    provide(&input_);
    provide(&assets_);
    provide(prefs_.get());
    provide(audio_.get());
    provide(physics_.get());
    provide(ui_.get());
    provide(tweens_.get());
}

World::~World() {
    // Behaviours see a world that is still whole while they are removed.
    destroyAll();
    tweens_.reset();
    ui_.reset();
    physics_.reset();
    if (prefs_) prefs_->flush();
    std::erase(liveWorlds(), this);
    if (currentWorld() == this) {
        // With worlds A and then B alive, destroying B while it is current makes A current again,
        // along with its scheduler.
        currentWorld() = liveWorlds().empty() ? nullptr : liveWorlds().back();
        currentScheduler() = currentWorld() ? &currentWorld()->scheduler() : nullptr;
    }
}

// Needs a live world, since the pointer is dereferenced unchecked; exists() tells whether there is
// one.
World& World::current() {
    return *currentWorld();
}
bool World::exists() {
    return currentWorld() != nullptr;
}

Object* World::instantiate(const Template& t, Object* parent) {
    return t.root ? instantiate(*t.root, parent) : nullptr;
}

Object* World::instantiate(const std::string& path, Object* parent) {
    auto t = assets().load<Template>(path);
    return t ? instantiate(*t, parent) : nullptr;
}

// ---- scenes ----

std::shared_ptr<SceneLoad> World::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    loads_.push_back(load);
    return load;
}

void World::loadScene(const std::string& name) {
    auto load = loadSceneAsync(name);
    load->allowActivation = true;
    // Inside a frame the phases hold the behaviours they are calling; the switch waits for the
    // start of the next frame instead of pulling the scene from under them.
    if (!inFrame_) updateSceneLoads();
}

void World::updateSceneLoads() {
    // A switch may append to loads_ and move its storage, so the loop uses an index and holds its
    // own copy of the pointer.
    for (size_t i = 0; i < loads_.size(); ++i) {
        auto load = loads_[i];
        if (!load->loaded) {
            load->scene = assets_.load<Template>("Scenes/" + load->name);
            if (!load->scene) log().line("Scene '" + load->name + "' couldn't be loaded.");
            // A failed read counts as loaded too, so the request can still finish and leave the
            // queue.
            load->loaded = true;
            load->progress = 0.9f;
        }
        if (load->loaded && load->allowActivation && !load->isDone) switchScene(*load);
    }
    loads_.erase(
        std::remove_if(loads_.begin(), loads_.end(), [](const auto& l) { return l->isDone; }),
        loads_.end());
}

void World::switchScene(SceneLoad& load) {
    // Marked done before the roots are replaced, so a nested updateSceneLoads() cannot switch the
    // same load twice.
    load.isDone = true;
    load.progress = 1;
    if (!load.scene || !load.scene->root) return; // keep the running scene rather than none
    replaceRoots(*load.scene->root);
    sceneName_ = load.name;
}

// ---- the frame ----

void World::frame(float realDelta) {
    inFrame_ = true;
    currentWorld() = this;
    currentScheduler() = &scheduler();
    Time& t = time();
    float real = std::clamp(realDelta, 0.0f, Time::kMaxFrame);
    t.advanceEase(real);
    t.unscaledDeltaTime = real;
    t.deltaTime = real * t.timeScale;
    t.frameCount += 1;
    t.realtime += real;
    t.time += t.deltaTime;

    updateSceneLoads();
    input_.beginFrame();
    ui_->handleInput(input_);
    runStarts();

    fixedAccumulator_ += t.deltaTime;
    float frameDelta = t.deltaTime;
    // Whole steps are taken out and the rest carries over: 2.5 steps of scaled time run two and
    // keep half. The small tolerance accepts a sum that rounding left just short. The time scale
    // is tested again before each step, so a fixed tick that sets it to zero ends the loop.
    while (t.timeScale > 0 && fixedAccumulator_ + 1e-7 >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        t.inFixedStep = true;
        t.deltaTime = Time::kFixedStep;
        runPhase(Phase::fixedTick);
        physics_->step(Time::kFixedStep);
        ui_->fixedStep();
        t.inFixedStep = false;
        // The frame's own delta comes back, so the ticks after the loop don't see the fixed step.
        t.deltaTime = frameDelta;
    }
    // Time left over before a pause is dropped and cannot trigger an early step on resuming.
    if (t.timeScale <= 0) fixedAccumulator_ = 0;

    runPhase(Phase::tick);
    scheduler().resumeFramePhase();
    runInvokes();
    runPhase(Phase::lateTick);
    tweens_->update(t.deltaTime, t.unscaledDeltaTime);
    scheduler().resumeEndOfFrame();
    runDestructions();
    prefs_->flush();
    inFrame_ = false;
}

} // namespace eng
