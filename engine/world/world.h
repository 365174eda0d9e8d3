#pragma once
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/registry.h"
#include "engine/base/sequence.h"
#include "engine/base/time.h"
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
class World {
  public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running frame loop (the one most recently made).
    static World& current();
    static bool exists();

    void frame(float realDelta);

    // Scene tree.
    Object* create(const std::string& name, Object* parent = nullptr);
    Object* instantiate(const Object& original, Object* parent = nullptr);
    Object* instantiate(const Template& t, Object* parent = nullptr);
    // Loads a template by path and clones it; null when it cannot be loaded.
    Object* instantiate(const std::string& templatePath, Object* parent = nullptr);
    void destroy(Object* o, float delay = 0);
    void destroy(Behaviour* b);
    void markPersistent(Object* o);
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

    // Look-ups over the scene, depth first.
    Object* findByName(std::string_view name) const; // active only
    Object* find(std::string_view path) const;       // "root/a/b", active only
    Object* findWithTag(std::string_view tag) const; // active only
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    void forEachObject(const std::function<void(Object&)>& fn) const;

    // Scenes. A load asked for during a frame takes over at the start of the next one.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // Delayed call of a registered method.
    void invoke(Behaviour* b, const std::string& method, float delay);

    // Servers.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    AssetLoader& assets() { return assets_; }
    Scheduler& scheduler() { return scheduler_; }
    PhysicsWorld& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    Tweener& tweens() { return *tweens_; }
    Audio& audio() { return *audio_; }
    Preferences& prefs() { return *prefs_; }
    const WorldConfig& config() const { return config_; }
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

  private:
    friend class Object;
    friend class Behaviour;
    void wake(Behaviour* b);
    void activateTree(Object* o);
    void deactivateTree(Object* o);
    void addRoot(std::shared_ptr<Object> o);
    void removeRoot(const Object* o);
    size_t rootIndex(const Object* o) const;
    void destroyNow(Object* o);
    void collect(std::vector<Behaviour*>& out, bool started) const;
    void runStarts();
    void runPhase(void (Behaviour::*hook)());
    void runInvokes();
    void runDestructions();
    void updateSceneLoads();
    void switchScene(SceneLoad& load);

    WorldConfig config_;
    Time time_;
    Random random_;
    Log log_;
    Input input_;
    AssetLoader assets_;
    Scheduler scheduler_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<Tweener> tweens_;

    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<Ref<Object>> persistent_;
    struct Timed {
        double at;
        Ref<Object> object;
        std::weak_ptr<Behaviour> behaviour;
        std::string method;
    };
    std::vector<Timed> destroyLater_, invokes_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::weak_ptr<Behaviour>> behaviourDestroyQueue_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::string sceneName_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    mutable std::vector<Behaviour*> scratch_;
    Vec2 screen_;
    World* previous_ = nullptr;
};

template <class T> T* World::findObjectOfType(bool includeInactive) const {
    for (auto& r : roots_)
        if (T* t = includeInactive ? r->getInChildren<T>(true) : r->getInChildren<T>(false))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
        auto v = r->getAllInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

} // namespace eng
