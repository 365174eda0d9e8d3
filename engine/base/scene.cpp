/*
 * Keeps a tree of objects and runs the life of their behaviours: created, enabled, started,
 * ticked, disabled, destroyed. An object enters the tree first and is woken afterwards; wake()
 * makes behaviours live, runStarts() starts them, and runPhase() ticks those that are both live
 * and started. destroy() only queues, so a target stays in the tree until runDestructions() runs
 * its hooks and takes it out. Hooks may change the scene while a loop is calling them, which is
 * why much of the code gathers its targets first and checks each again before the call.
 */
#include "engine/base/scene.h"
#include "engine/base/clone.h"
#include "engine/base/registry.h"
#include <algorithm>

namespace eng {

Scene::Scene(uint32_t seed) : random_(seed), scheduler_(time_) {}

Scene::~Scene() {
    // A derived class's own part is already gone here, so a derived scene whose hooks need that
    // part has to call destroyAll() in its own destructor.
    destroyAll();
}

void Scene::destroyAll() {
    // Behaviours see a scene that is still whole while they are removed.
    while (!roots_.empty())
        destroyNow(roots_.back().get());
}

// ---- tree ----

void Scene::addRoot(std::shared_ptr<Object> o) {
    o->parent_ = nullptr;
    o->setScene(this);
    roots_.push_back(std::move(o));
}

void Scene::removeRoot(const Object* o) {
    roots_.erase(
        std::remove_if(roots_.begin(), roots_.end(), [o](const auto& r) { return r.get() == o; }),
        roots_.end());
}

size_t Scene::rootIndex(const Object* o) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == o) return i;
    // An object that is not a root gets 0 as well, the same as the first root, so the answer means
    // something only for a root.
    return 0;
}

Object* Scene::create(const std::string& name, Object* parent) {
    auto o = std::make_shared<Object>(name);
    Object* raw = o.get();
    if (parent) {
        parent->attachChild(o, parent->children_.size());
        raw->setScene(this);
    } else {
        addRoot(o);
    }
    return raw;
}

Object* Scene::instantiate(const Object& original, Object* parent) {
    std::shared_ptr<Object> copy = cloneTree(original);
    copy->name = original.name + "(Clone)";
    Object* raw = copy.get();
    if (parent) {
        parent->attachChild(copy, parent->children_.size());
        raw->setScene(this);
    } else {
        addRoot(copy);
    }
    // Waking comes last, with the copy already in its place, so the hooks find its parent and
    // scene. If the copy is not active in the scene, no hook runs here and onCreated waits for a
    // later wake.
    if (raw->activeInScene()) activateTree(raw);
    return raw;
}

void Scene::markPersistent(Object* o) {
    // replaceRoots() compares roots only, so marking a child keeps the whole tree it hangs in at
    // the time of this call.
    if (o) persistent_.push_back(Ref<Object>(o->root()));
}

// ---- activation ----

void Scene::wake(Behaviour* b) {
    // onCreated runs once in a lifetime, even for a disabled behaviour, while onEnabled runs each
    // time it goes live. Each flag is set before its hook, so a hook that leads back here does not
    // run twice. `enabled_` is read after onCreated, which may therefore still turn the behaviour
    // off.
    if (!b->created_) {
        b->created_ = true;
        b->onCreated();
    }
    if (b->enabled_ && !b->live_ && b->object_->activeInScene()) {
        b->live_ = true;
        Object::noteBehaviourChange();
        if (!b->started_) startsDue_ = true;
        b->onEnabled();
    }
}

void Scene::activateTree(Object* o) {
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
    // An earlier hook in this loop may have destroyed a later behaviour or switched its object
    // off. The Ref then reads absent or the activity test fails, and it is passed over.
    for (auto& r : list)
        if (Behaviour* b = r.get(); b && b->object_->activeInScene()) wake(b);
}

void Scene::deactivateTree(Object* o) {
    std::vector<Object*> objects;
    auto walk = [&](auto& self, Object* x, bool top) -> void {
        // The top is walked even when its own flag is already off. Below it, a child that is off
        // by itself is skipped with its subtree, since the change above makes no difference to it.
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
        // Sequences stop for live and idle behaviours alike, but onDisabled goes only to those
        // that were live and are no longer active; an earlier hook may have switched the object on
        // again.
        if (b->live_ && !b->object_->activeInScene()) {
            b->live_ = false;
            Object::noteBehaviourChange();
            b->onDisabled();
        }
    }
}

// ---- destruction ----

void Scene::destroy(Object* o, float delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) {
        // At time 10 a delay of 2.5 is stored as 12.5. `doomed_` stays unset, so the object can
        // still be destroyed sooner, and the Ref then reads absent when the entry falls due.
        destroyLater_.push_back({time_.time + delay, Ref<Object>(o), {}, {}});
        return;
    }
    if (o->doomed_) return;
    o->doomed_ = true;
    destroyQueue_.emplace_back(o);
}

void Scene::destroy(Behaviour* b) {
    if (b) behaviourDestroyQueue_.push_back(b->weak_from_this());
}

void Scene::destroyNow(Object* o, bool detach) {
    std::vector<Object*> objects;
    auto walk = [&](auto& self, Object* x) -> void {
        objects.push_back(x);
        for (auto& c : x->children_)
            self(self, c.get());
    };
    walk(walk, o);
    // Two passes, so the whole tree is disabled before any onDestroyed runs. The objects are
    // marked only after both, so references to them still resolve inside the hooks.
    for (Object* x : objects)
        for (auto& b : x->behaviours_) {
            scheduler_.stopAll(b.get());
            if (b->live_) {
                b->live_ = false;
                Object::noteBehaviourChange();
                b->onDisabled();
            }
        }
    for (Object* x : objects)
        for (auto& b : x->behaviours_) {
            // Stopped a second time because an onDisabled hook may have begun new sequences.
            scheduler_.stopAll(b.get());
            if (b->created_) b->onDestroyed();
            b->destroyed_ = true;
        }
    for (Object* x : objects)
        x->destroyed_ = true;
    if (!detach) return;
    // Holds the object until setScene() is done, as leaving the tree may drop its last owner.
    std::shared_ptr<Object> keep = o->detachFromParent();
    keep->setScene(nullptr);
}

void Scene::runDestructions() {
    for (size_t i = 0; i < destroyLater_.size();) {
        // The small margin absorbs rounding in the summed clock: an entry for 12.5 is due at
        // 12.4999999995. The destroy() call only queues, and the loop at the end of this function
        // carries it out in the same call.
        if (time_.time + 1e-9 >= destroyLater_[i].at) {
            if (Object* o = destroyLater_[i].object.get()) destroy(o);
            destroyLater_.erase(destroyLater_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Taken over before any hook runs, so a behaviour that a hook queues here waits for the next
    // call. One queued twice is passed over the second time by its `destroyed_` flag.
    auto behaviours = std::move(behaviourDestroyQueue_);
    behaviourDestroyQueue_.clear();
    for (auto& w : behaviours) {
        std::shared_ptr<Behaviour> b = w.lock();
        if (!b || !b->object_ || b->destroyed_) continue;
        scheduler_.stopAll(b.get());
        if (b->live_) {
            b->live_ = false;
            Object::noteBehaviourChange();
            b->onDisabled();
        }
        if (b->created_) b->onDestroyed();
        b->destroyed_ = true;
        auto& v = b->object_->behaviours_;
        v.erase(std::remove(v.begin(), v.end(), b), v.end());
        Object::noteBehaviourChange();
        b->object_->found_.clear();
    }
    // Destruction hooks may queue more; carry those out in the same frame.
    while (!destroyQueue_.empty()) {
        // Swapped out because hooks may push to the queue during the loop. If a parent and its
        // child are both queued, destroying the parent marks the child too, and the child's Ref
        // then reads absent.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue)
            if (Object* o = r.get(); o && !o->destroyed_) destroyNow(o);
    }
}

// ---- look-ups ----

namespace {
// Visits the active objects tagged `tag` in scene order, counting every object looked at, until
// `take` returns true.
template <class Take>
void eachTagged(const std::vector<std::shared_ptr<Object>>& roots, std::string_view tag,
                uint64_t& visits, Take take) {
    auto walk = [&](auto& self, Object& x) -> bool {
        ++visits;
        // An inactive object hides its whole subtree, so the walk never asks whether its ancestors
        // are active.
        if (!x.activeSelf()) return false;
        if (x.tag == tag && take(x)) return true;
        for (auto& c : x.children())
            if (self(self, *c)) return true;
        return false;
    };
    for (auto& r : roots)
        if (walk(walk, *r)) return;
}
} // namespace

void Scene::forEachObject(const std::function<void(Object&)>& fn) const {
    auto walk = [&](auto& self, Object& x) -> void {
        fn(x);
        for (auto& c : x.children_)
            self(self, *c);
    };
    for (auto& r : roots_)
        walk(walk, *r);
}

Object* Scene::findByName(std::string_view name) const {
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

Object* Scene::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first || !r->active_) continue;
        // For "ui/menu/ok" the root must be named "ui" and is asked for "menu/ok". Several roots
        // may share a name, so a failed path moves on to the next root instead of ending the
        // search.
        Object* o = slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
        if (o && o->activeInScene()) return o;
    }
    return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
    auto answer = std::find_if(tagAnswers_.begin(), tagAnswers_.end(),
                               [&](const TagAnswer& a) { return a.tag == tag; });
    // "Nothing has this tag" is kept as an answer too, so a null `found` counts as valid while the
    // counters stand. For a real object `held` must also still resolve, because it is marked
    // destroyed before it leaves the tree.
    if (answer != tagAnswers_.end() && answer->treeAt == Object::treeChanges() &&
        answer->activityAt == Object::activityChanges() && answer->tagsAt == Tag::changes() &&
        (!answer->found || answer->held))
        return answer->found;
    Object* found = nullptr;
    eachTagged(roots_, tag, tagVisits_, [&](Object& x) {
        found = &x;
        return true;
    });
    if (answer == tagAnswers_.end())
        answer = tagAnswers_.insert(answer, TagAnswer{std::string(tag), 0, 0, 0, nullptr, {}});
    answer->treeAt = Object::treeChanges();
    answer->activityAt = Object::activityChanges();
    answer->tagsAt = Tag::changes();
    answer->found = found;
    answer->held = found;
    return found;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    eachTagged(roots_, tag, tagVisits_, [&](Object& x) {
        out.push_back(&x);
        return false;
    });
    return out;
}

// ---- delayed calls ----

void Scene::invoke(Behaviour* b, const std::string& method, float delay) {
    // `b` must not be null. The method name is looked up only when the call falls due, so an
    // unknown name is logged then and not here.
    invokes_.push_back({time_.time + delay, {}, b->weak_from_this(), method});
}

void Scene::runInvokes() {
    // Due calls are moved out first, so a method may call invoke() itself; that call waits for the
    // next run even with no delay. Calls due together run in the order they were queued, not by
    // their times.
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

void Scene::replaceRoots(const Object& file) {
    auto keep = [&](const Object* o) {
        return std::any_of(persistent_.begin(), persistent_.end(),
                           [o](const Ref<Object>& r) { return r.get() == o; });
    };
    std::vector<Object*> doomed;
    for (auto& r : roots_)
        if (!keep(r.get())) doomed.push_back(r.get());
    // The roots leave in one pass once all their hooks have run: one at a time costs the
    // square of their number.
    for (Object* o : doomed)
        destroyNow(o, false);
    // Owns the removed roots until setScene() has run on them, after `roots_` has let them go.
    std::vector<std::shared_ptr<Object>> gone;
    std::erase_if(roots_, [&](const std::shared_ptr<Object>& r) {
        if (r->destroyed_) gone.push_back(r);
        return r->destroyed_;
    });
    for (auto& r : gone)
        r->setScene(nullptr);
    // One clone of the whole file, so references between its roots point into the new scene;
    // every root is in place before any of them wakes.
    std::shared_ptr<Object> copy = cloneTree(file);
    // Taken over whole: detaching them one by one costs the square of their number.
    std::vector<std::shared_ptr<Object>> fresh = std::move(copy->children_);
    // A moved-from vector has no promised contents, so it is emptied before `copy` goes away.
    copy->children_.clear();
    for (auto& c : fresh)
        addRoot(c);
    for (auto& c : fresh)
        if (c->activeInScene()) activateTree(c.get());
}

// ---- the frame ----

void Scene::collectUnstarted(std::vector<Behaviour*>& out) const {
    out.clear();
    auto walk = [&](auto& self, const Object& x) -> void {
        if (!x.active_) return;
        for (auto& b : x.behaviours_)
            if (b->live_ && !b->started_) out.push_back(b.get());
        for (auto& c : x.children_)
            self(self, *c);
    };
    for (auto& r : roots_)
        walk(walk, *r);
}

void Scene::runStarts() {
    // Most frames start nothing; the scene is searched only when something may be waiting.
    if (!startsDue_) return;
    // Cleared before the hooks, so a behaviour woken by one of them sets it again and starts on
    // the next call.
    startsDue_ = false;
    std::vector<Behaviour*> list;
    collectUnstarted(list);
    for (Behaviour* b : list) {
        if (b->started_ || !b->activeAndEnabled()) continue;
        b->started_ = true;
        Object::noteBehaviourChange();
        b->onStarted();
    }
    // Keeps the search due for behaviours that were passed over but are still live. One that was
    // disabled needs no flag, as wake() sets it when it goes live again.
    for (Behaviour* b : list)
        if (!b->started_ && b->live_) startsDue_ = true;
}

void Scene::collectPhases() {
    static constexpr uint8_t idle[] = {Behaviour::kIdleFixedTick, Behaviour::kIdleTick,
                                       Behaviour::kIdleLateTick};
    for (auto& list : phases_)
        list.clear();
    auto walk = [&](auto& self, const Object& x) -> void {
        if (!x.active_) return;
        for (auto& b : x.behaviours_) {
            if (!b->live_ || !b->started_) continue;
            // The order of `idle`, `phases_` and the Phase values must agree: index 1 is tick in
            // each. A behaviour is listed for a phase unless its idle bit for that phase is set.
            for (size_t i = 0; i < 3; ++i)
                if (!(b->idle_ & idle[i])) phases_[i].push_back(b.get());
        }
        for (auto& c : x.children_)
            self(self, *c);
    };
    for (auto& r : roots_)
        walk(walk, *r);
    phasesStamp_ = SceneStamp::now();
}

void Scene::runPhase(Phase phase) {
    static constexpr void (Behaviour::*hooks[])() = {&Behaviour::fixedTick, &Behaviour::tick,
                                                     &Behaviour::lateTick};
    auto i = static_cast<size_t>(phase);
    // The walk is the cost of a frame in a quiet scene, and most frames change nothing it
    // would find: the lists of the last walk stand while the three counters do.
    if (!(phasesStamp_ == SceneStamp::now())) collectPhases();
    uint64_t tree = Object::treeChanges(), activity = Object::activityChanges();
    // Phases do not nest, so the list is not rebuilt under this loop. Everything in it was
    // active in the scene; it can only have stopped being so if some object was switched
    // off, moved or removed since.
    for (Behaviour* b : phases_[i]) {
        // While neither counter has moved, the climb through activeInScene() is saved. `live_` is
        // read each time, since an earlier hook may have disabled this behaviour alone.
        bool still = tree == Object::treeChanges() && activity == Object::activityChanges();
        if (b->live_ && (still || b->object_->activeInScene())) (b->*hooks[i])();
    }
}

} // namespace eng
