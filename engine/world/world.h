#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/scene.h"
#include "engine/input/input.h"
#include <memory>
#include <string>
#include <vector>

namespace eng {

class PhysicsWorld;
class UiSystem;
class Tweener;
class Audio;
class Preferences;

// A background scene load whose activation is held until allowed.
struct SceneLoad {
    std::string name;
    bool loaded = false;          // the scene's file has been read
    bool allowActivation = false; // set by the caller to let it take over
    bool isDone = false;          // it has taken over
    float progress = 0;           // 0.9 while held, 1 when done
    std::shared_ptr<Template> scene;
};

struct WorldConfig {
    std::string assetRoot;
    std::string dataDir; // where the preference file lives; empty keeps preferences in memory
    uint32_t seed = 1;
    bool echoLog = true;
    int screenWidth = 1280, screenHeight = 720;
};

// The scene and the frame loop, with the servers every behaviour relies on.
//
// One frame: read input (UI pointer events are routed here) → started hooks of behaviours not
// yet started → fixed steps (each: fixed ticks, physics step with its contact calls, UI trigger
// boxes) → frame ticks → sequences waiting on a frame, seconds or a condition, and delayed calls
// → late ticks → tweens → end-of-frame sequences → destructions → preference write. Within a phase
// behaviours run in scene order: roots in creation order, depth first, behaviours in the order they
// were added.
class World : public Scene {
  public:
    explicit World(WorldConfig config = {});
    ~World() override;

    // The world of the running frame loop (the one most recently made).
    static World& current();
    static bool exists();

    void frame(float realDelta);

    using Scene::instantiate;
    Object* instantiate(const Template& t, Object* parent = nullptr);
    // Loads a template by path and clones it; null when it cannot be loaded.
    Object* instantiate(const std::string& templatePath, Object* parent = nullptr);

    // Scenes. A load asked for during a frame takes over at the start of the next one.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // Servers.
    Input& input() { return input_; }
    AssetLoader& assets() { return assets_; }
    PhysicsWorld& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    Tweener& tweens() { return *tweens_; }
    Audio& audio() { return *audio_; }
    Preferences& prefs() { return *prefs_; }
    const WorldConfig& config() const { return config_; }
    // The game asks for the program to end; the driver stops after the frame it asked in.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void updateSceneLoads();
    void switchScene(SceneLoad& load);

    WorldConfig config_;
    Input input_;
    AssetLoader assets_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Tweener> tweens_;

    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::string sceneName_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};

} // namespace eng
