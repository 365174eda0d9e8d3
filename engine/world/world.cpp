#include "engine/world/world.h"
#include "engine/anim/tweener.h"
#include "engine/audio/audio.h"
#include "engine/base/clone.h"
#include "engine/world/engine_types.h"
#include "engine/io/preferences.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include <algorithm>

namespace eng {

namespace {
World*& currentWorld() {
    static World* w = nullptr;
    return w;
}
} // namespace

World::World(WorldConfig config)
    : config_(std::move(config)), random_(config_.seed), assets_(config_.assetRoot, &log_),
      scheduler_(time_), screen_{static_cast<float>(config_.screenWidth),
                                 static_cast<float>(config_.screenHeight)} {
    registerEngineTypes();
    previous_ = currentWorld();
    currentWorld() = this;
    currentScheduler() = &scheduler_;
    log_.setEcho(config_.echoLog);
    prefs_ = std::make_unique<Preferences>(config_.dataDir, &log_);
    audio_ = std::make_unique<Audio>();
    physics_ = std::make_unique<PhysicsWorld>(*this);
    ui_ = std::make_unique<UiSystem>(*this);
    tweens_ = std::make_unique<Tweener>(*this);
}

World::~World() {
    // Behaviours see a world that is still whole while they are removed.
    while (!roots_.empty())
        destroyNow(roots_.back().get());
    tweens_.reset();
    ui_.reset();
    physics_.reset();
    if (prefs_) prefs_->flush();
    currentWorld() = previous_;
    currentScheduler() = previous_ ? &previous_->scheduler_ : nullptr;
}

World& World::current() {
    return *currentWorld();
}
bool World::exists() {
    return currentWorld() != nullptr;
}

// ---- tree ----

void World::addRoot(std::shared_ptr<Object> o) {
    o->parent_ = nullptr;
    o->setWorld(this);
    roots_.push_back(std::move(o));
}

void World::removeRoot(const Object* o) {
    roots_.erase(
        std::remove_if(roots_.begin(), roots_.end(), [o](const auto& r) { return r.get() == o; }),
        roots_.end());
}

size_t World::rootIndex(const Object* o) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == o) return i;
    return 0;
}

Object* World::create(const std::string& name, Object* parent) {
    auto o = std::make_shared<Object>(name);
    Object* raw = o.get();
    if (parent) {
        parent->attachChild(o, parent->children_.size());
        raw->setWorld(this);
    } else {
        addRoot(o);
    }
    return raw;
}

Object* World::instantiate(const Object& original, Object* parent) {
    std::shared_ptr<Object> copy = cloneTree(original);
    copy->name = original.name + "(Clone)";
    Object* raw = copy.get();
    if (parent) {
        parent->attachChild(copy, parent->children_.size());
        raw->setWorld(this);
    } else {
        addRoot(copy);
    }
    if (raw->activeInScene()) activateTree(raw);
    return raw;
}

Object* World::instantiate(const Template& t, Object* parent) {
    return t.root ? instantiate(*t.root, parent) : nullptr;
}

Object* World::instantiate(const std::string& path, Object* parent) {
    auto t = assets_.load<Template>(path);
    return t ? instantiate(*t, parent) : nullptr;
}

void World::markPersistent(Object* o) {
    if (o) persistent_.push_back(Ref<Object>(o->root()));
}

// ---- activation ----

void World::wake(Behaviour* b) {
    if (!b->created_) {
        b->created_ = true;
        b->onCreated();
    }
    if (b->enabled_ && !b->live_ && b->object_->activeInScene()) {
        b->live_ = true;
        b->onEnabled();
    }
}

void World::activateTree(Object* o) {
    std::vector<Object*> objects;
    auto walk = [&](auto& self, Object* x) -> void {
        if (!x->active_) return;
        objects.push_back(x);
        for (auto& c : x->children_)
            self(self, c.get());
    };
    walk(walk, o);
    std::vector<Ref<Behaviour>> list;
    for (Object* x : objects)
        for (auto& b : x->behaviours_)
            list.emplace_back(b.get());
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->object_->activeInScene()) wake(b);
}

void World::deactivateTree(Object* o) {
    std::vector<Object*> objects;
    auto walk = [&](auto& self, Object* x, bool top) -> void {
        if (!top && !x->active_) return;
        objects.push_back(x);
        for (auto& c : x->children_)
            self(self, c.get(), false);
    };
    walk(walk, o, true);
    std::vector<Ref<Behaviour>> list;
    for (Object* x : objects)
        for (auto& b : x->behaviours_)
            list.emplace_back(b.get());
    for (auto& r : list) {
        Behaviour* b = r.get();
        if (!b) continue;
        scheduler_.stopAll(b);
        if (b->live_ && !b->object_->activeInScene()) {
            b->live_ = false;
            b->onDisabled();
        }
    }
}

// ---- destruction ----

void World::destroy(Object* o, float delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) {
        destroyLater_.push_back({time_.time + delay, Ref<Object>(o), {}, {}});
        return;
    }
    if (o->doomed_) return;
    o->doomed_ = true;
    destroyQueue_.emplace_back(o);
}

void World::destroy(Behaviour* b) {
    if (b) behaviourDestroyQueue_.push_back(b->weak_from_this());
}

void World::destroyNow(Object* o) {
    std::vector<Object*> objects;
    auto walk = [&](auto& self, Object* x) -> void {
        objects.push_back(x);
        for (auto& c : x->children_)
            self(self, c.get());
    };
    walk(walk, o);
    for (Object* x : objects)
        for (auto& b : x->behaviours_) {
            scheduler_.stopAll(b.get());
            if (b->live_) {
                b->live_ = false;
                b->onDisabled();
            }
        }
    for (Object* x : objects)
        for (auto& b : x->behaviours_) {
            scheduler_.stopAll(b.get());
            if (b->created_) b->onDestroyed();
        }
    for (Object* x : objects)
        x->destroyed_ = true;
    std::shared_ptr<Object> keep = o->detachFromParent();
    keep->setWorld(nullptr);
}

void World::runDestructions() {
    for (size_t i = 0; i < destroyLater_.size();) {
        if (time_.time + 1e-9 >= destroyLater_[i].at) {
            if (Object* o = destroyLater_[i].object.get()) destroy(o);
            destroyLater_.erase(destroyLater_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    auto behaviours = std::move(behaviourDestroyQueue_);
    behaviourDestroyQueue_.clear();
    for (auto& w : behaviours) {
        std::shared_ptr<Behaviour> b = w.lock();
        if (!b || !b->object_) continue;
        scheduler_.stopAll(b.get());
        if (b->live_) {
            b->live_ = false;
            b->onDisabled();
        }
        if (b->created_) b->onDestroyed();
        auto& v = b->object_->behaviours_;
        v.erase(std::remove(v.begin(), v.end(), b), v.end());
    }
    // Destruction hooks may queue more; carry those out in the same frame.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Object* o = r.get(); o && !o->destroyed_) destroyNow(o);
    }
}

// ---- look-ups ----

void World::forEachObject(const std::function<void(Object&)>& fn) const {
    auto walk = [&](auto& self, Object& x) -> void {
        fn(x);
        for (auto& c : x.children_)
            self(self, *c);
    };
    for (auto& r : roots_)
        walk(walk, *r);
}

Object* World::findByName(std::string_view name) const {
    Object* found = nullptr;
    auto walk = [&](auto& self, Object& x) -> bool {
        if (!x.active_) return false;
        if (x.name == name) {
            found = &x;
            return true;
        }
        for (auto& c : x.children_)
            if (self(self, *c)) return true;
        return false;
    };
    for (auto& r : roots_)
        if (walk(walk, *r)) break;
    return found;
}

Object* World::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || !r->active_) continue;
        Object* o = slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
        if (o && o->activeInScene()) return o;
    }
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto walk = [&](auto& self, Object& x) -> void {
        if (!x.active_) return;
        if (x.tag == tag) out.push_back(&x);
        for (auto& c : x.children_)
            self(self, *c);
    };
    for (auto& r : roots_)
        walk(walk, *r);
    return out;
}

// ---- delayed calls ----

void World::invoke(Behaviour* b, const std::string& method, float delay) {
    invokes_.push_back({time_.time + delay, {}, b->weak_from_this(), method});
}

void World::runInvokes() {
    std::vector<Timed> due;
    for (size_t i = 0; i < invokes_.size();) {
        if (time_.time + 1e-9 >= invokes_[i].at) {
            due.push_back(std::move(invokes_[i]));
            invokes_.erase(invokes_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (Timed& t : due) {
        std::shared_ptr<Behaviour> b = t.behaviour.lock();
        if (!b || !b->object_ || b->object_->destroyed_) continue;
        auto it = b->type().methods.find(t.method);
        if (it == b->type().methods.end()) {
            log_.line("Trying to invoke method " + b->typeName() + "." + t.method +
                      ", which does not exist.");
            continue;
        }
        it->second(*b);
    }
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
    for (size_t i = 0; i < loads_.size(); ++i) {
        auto load = loads_[i];
        if (!load->loaded) {
            load->scene = assets_.load<Template>("Scenes/" + load->name);
            if (!load->scene) log_.line("Scene '" + load->name + "' couldn't be loaded.");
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
    load.isDone = true;
    load.progress = 1;
    if (!load.scene || !load.scene->root) return; // keep the running scene rather than none
    auto keep = [&](const Object* o) {
        return std::any_of(persistent_.begin(), persistent_.end(),
                           [o](const Ref<Object>& r) { return r.get() == o; });
    };
    std::vector<Object*> doomed;
    for (auto& r : roots_)
        if (!keep(r.get())) doomed.push_back(r.get());
    for (Object* o : doomed)
        destroyNow(o);
    // One clone of the whole file, so references between its roots point into the new scene;
    // every root is in place before any of them wakes.
    std::shared_ptr<Object> copy = cloneTree(*load.scene->root);
    std::vector<std::shared_ptr<Object>> fresh = copy->children_;
    for (auto& c : fresh) {
        c->detachFromParent();
        addRoot(c);
    }
    for (auto& c : fresh)
        if (c->activeInScene()) activateTree(c.get());
    sceneName_ = load.name;
}

// ---- the frame ----

void World::collect(std::vector<Behaviour*>& out, bool started) const {
    out.clear();
    auto walk = [&](auto& self, const Object& x) -> void {
        if (!x.active_) return;
        for (auto& b : x.behaviours_)
            if (b->live_ && b->started_ == started) out.push_back(b.get());
        for (auto& c : x.children_)
            self(self, *c);
    };
    for (auto& r : roots_)
        walk(walk, *r);
}

void World::runStarts() {
    std::vector<Behaviour*> list;
    collect(list, false);
    for (Behaviour* b : list) {
        if (b->started_ || !b->activeAndEnabled()) continue;
        b->started_ = true;
        b->onStarted();
    }
}

void World::runPhase(void (Behaviour::*hook)()) {
    std::vector<Behaviour*> list;
    list.swap(scratch_);
    collect(list, true);
    for (Behaviour* b : list)
        if (b->live_ && b->object_->activeInScene()) (b->*hook)();
    list.swap(scratch_);
}

void World::frame(float realDelta) {
    inFrame_ = true;
    currentWorld() = this;
    currentScheduler() = &scheduler_;
    float real = std::clamp(realDelta, 0.0f, Time::kMaxFrame);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.frameCount += 1;
    time_.realtime += real;
    time_.time += time_.deltaTime;

    updateSceneLoads();
    input_.beginFrame();
    ui_->handleInput(input_);
    runStarts();

    fixedAccumulator_ += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    while (time_.timeScale > 0 && fixedAccumulator_ + 1e-7 >= Time::kFixedStep) {
        fixedAccumulator_ -= Time::kFixedStep;
        time_.inFixedStep = true;
        time_.deltaTime = Time::kFixedStep;
        runPhase(&Behaviour::fixedTick);
        physics_->step(Time::kFixedStep);
        ui_->fixedStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    if (time_.timeScale <= 0) fixedAccumulator_ = 0;

    runPhase(&Behaviour::tick);
    scheduler_.resumeFramePhase();
    runInvokes();
    runPhase(&Behaviour::lateTick);
    tweens_->update(time_.deltaTime, time_.unscaledDeltaTime);
    scheduler_.resumeEndOfFrame();
    runDestructions();
    prefs_->flush();
    inFrame_ = false;
}

} // namespace eng
