#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/base/random.h"
#include "engine/base/sequence.h"
#include "engine/base/time.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The scene tree and what runs on it without any server: activation, destruction now or
// later, look-ups, timed sequences and delayed calls, on one clock, one random source and one
// log. The World builds the servers on top of it and drives the frame.
class Scene {
  public:
    explicit Scene(uint32_t seed);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Scene tree.
    Object* create(const std::string& name, Object* parent = nullptr);
    Object* instantiate(const Object& original, Object* parent = nullptr);
    void destroy(Object* o, float delay = 0);
    void destroy(Behaviour* b);
    void markPersistent(Object* o);
    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }

    // Look-ups over the scene, depth first.
    Object* findByName(std::string_view name) const; // active only
    Object* find(std::string_view path) const;       // "root/a/b", active only
    // Active only; the first in scene order. The answer is kept until the scene's tree, an
    // activity or a tag changes, so a behaviour of every object may ask when it is created.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    // findObjectsOfType's answer (active only) for a look-up made many times a frame, walked
    // again only once the scene stamp has moved. Valid until the next call.
    template <class T> const std::vector<void*>& keptObjectsOfType() const;
    void forEachObject(const std::function<void(Object&)>& fn) const;
    // Objects visited by the tag look-ups so far: what they cost.
    uint64_t tagLookUpVisits() const { return tagVisits_; }

    // The live behaviours of one type that list themselves in this scene (each adds itself when
    // created and removes itself when destroyed), oldest first; `changes` goes up with each.
    template <class T> struct Listing {
        std::vector<T*> items;
        uint64_t changes = 0;
        void add(T* b) {
            items.push_back(b);
            ++changes;
        }
        void remove(T* b) {
            std::erase(items, b);
            ++changes;
        }
    };
    template <class T> Listing<T>& listing() {
        for (auto& [key, l] : listings_)
            if (key == detail::typeKey<T>()) return *static_cast<Listing<T>*>(l.get());
        auto made = std::make_shared<Listing<T>>();
        listings_.emplace_back(detail::typeKey<T>(), made);
        return *made;
    }

    // Delayed call of a registered method.
    void invoke(Behaviour* b, const std::string& method, float delay);

    // The servers the scene's components talk to, by type. The World provides them; a
    // component asking for one that is missing is a programming error.
    template <class S> void provide(S* server) {
        for (auto& [key, s] : servers_)
            if (key == detail::typeKey<S>()) {
                s = server;
                return;
            }
        servers_.emplace_back(detail::typeKey<S>(), server);
    }
    // Asked for many times a frame; a handful of servers are searched faster than hashed.
    template <class S> S& server() const {
        for (auto& [key, s] : servers_)
            if (key == detail::typeKey<S>() && s) return *static_cast<S*>(s);
        throw std::logic_error(std::string("no server of type ") + typeid(S).name());
    }

    // Size of the screen the scene is shown on, in pixels.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    // The world this scene is, set by the World when it is made; null for a bare scene.
    World* world() const { return world_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }

  protected:
    void setWorld(World* w) { world_ = w; }
    // The phases of a frame that belong to the tree; the World calls them in its order.
    void runStarts();
    enum class Phase { fixedTick, tick, lateTick };
    void runPhase(Phase phase);
    void runInvokes();
    void runDestructions();
    // Everything but the persistent roots goes; the children of `file` come in as new roots.
    void replaceRoots(const Object& file);
    // Removes every root now, with their destroyed hooks.
    void destroyAll();
    void addRoot(std::shared_ptr<Object> o);
    void activateTree(Object* o);

  private:
    friend class Object;
    friend class Behaviour;
    void wake(Behaviour* b);
    void deactivateTree(Object* o);
    void removeRoot(const Object* o);
    size_t rootIndex(const Object* o) const;
    // Runs the hooks and marks the tree destroyed; `detach` takes it out of the scene too.
    void destroyNow(Object* o, bool detach = true);
    // The live behaviours not yet started, in scene order.
    void collectUnstarted(std::vector<Behaviour*>& out) const;
    // The started behaviours each phase runs, all three in one walk.
    void collectPhases();

    Time time_;
    Random random_;
    Log log_;
    Scheduler scheduler_;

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
    SceneStamp phasesStamp_;
    std::vector<Behaviour*> phases_[3];
    bool startsDue_ = false; // some behaviour has gone live without having started
    std::vector<std::pair<const void*, void*>> servers_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> listings_;
    struct TagAnswer {
        std::string tag;
        uint64_t treeAt = 0, activityAt = 0, tagsAt = 0;
        Object* found = nullptr;
        Ref<Object> held; // reads absent once `found` is destroyed
    };
    mutable std::vector<TagAnswer> tagAnswers_;
    struct KeptFind {
        const void* type = nullptr;
        SceneStamp at;
        std::vector<void*> found;
    };
    mutable std::vector<KeptFind> keptFinds_;
    mutable uint64_t tagVisits_ = 0;
    Vec2 screen_{1280, 720};
    World* world_ = nullptr;
};

inline World* Object::world() const {
    return scene_ ? scene_->world() : nullptr;
}

inline World& Behaviour::world() const {
    World* w = object().world();
    if (!w) throw std::logic_error(typeName() + " is not in a world");
    return *w;
}

template <class T> T* Scene::findObjectOfType(bool includeInactive) const {
    for (auto& r : roots_)
        if (T* t = includeInactive ? r->getInChildren<T>(true) : r->getInChildren<T>(false))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
        auto v = r->getAllInChildren<T>(includeInactive);
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

template <class T> const std::vector<void*>& Scene::keptObjectsOfType() const {
    const void* key = detail::typeKey<T>();
    auto kept = std::find_if(keptFinds_.begin(), keptFinds_.end(),
                             [&](const KeptFind& k) { return k.type == key; });
    if (kept == keptFinds_.end()) kept = keptFinds_.insert(kept, KeptFind{key, {}, {}});
    if (SceneStamp now = SceneStamp::now(); !(kept->at == now)) {
        kept->found.clear();
        for (T* t : findObjectsOfType<T>())
            kept->found.push_back(t);
        kept->at = now;
    }
    return kept->found;
}

} // namespace eng
