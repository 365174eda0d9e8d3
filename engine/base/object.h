#pragma once
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Behaviour;
class Scene;
class World;

// An object's tag. Every change anywhere is counted, so a look-up by tag can be kept until one.
class Tag {
  public:
    Tag(std::string value = "Untagged") : value_(std::move(value)) {}
    Tag(const Tag& other) : value_(other.value_) {}
    Tag& operator=(const Tag& other) { return *this = other.value_; }
    Tag& operator=(std::string value) {
        value_ = std::move(value);
        ++changes_;
        return *this;
    }
    operator const std::string&() const { return value_; }
    const std::string& str() const { return value_; }
    bool operator==(std::string_view other) const { return value_ == other; }
    static uint64_t changes() { return changes_; }

  private:
    std::string value_;
    static inline uint64_t changes_ = 0;
};

// A scene object: name, tag, layer, active flag, transform, children and behaviours. Objects
// that belong to a loaded template (not to the world) never receive any hook.
class Object : public std::enable_shared_from_this<Object> {
  public:
    explicit Object(std::string name = "Object") : name(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    Tag tag;
    int layer = 0;

    // Activity.
    bool activeSelf() const { return active_; }
    bool activeInScene() const;
    void setActive(bool on);
    bool inWorld() const { return scene_ != nullptr; }
    Scene* scene() const { return scene_; }
    // The world of its scene (see Scene::world); null outside one.
    World* world() const;
    bool destroyed() const { return destroyed_; }
    const bool* destroyedFlag() const { return &destroyed_; } // for Ref

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    size_t childCount() const { return children_.size(); }
    size_t siblingIndex() const;
    // Re-parents, keeping the world position when asked (the default).
    void setParent(Object* newParent, bool keepWorld = true);
    // "a/b/c" below this object, inactive objects included.
    Object* find(std::string_view path) const;
    // Path from the root of the scene (or of the template) down to this object.
    std::string path() const;
    Object* root();
    // Goes up each time any object anywhere gains or loses a child: while it stands still,
    // no object has changed its place in scene order relative to another.
    static uint64_t treeChanges() { return treeChanges_; }
    // Goes up each time any object anywhere is switched on or off, or enters or leaves a
    // world: while it and treeChanges() stand still, no object's activeInScene() has changed.
    static uint64_t activityChanges() { return activityChanges_; }
    // Goes up each time any behaviour anywhere is added or removed, goes live or stops, or
    // starts: with the two above it tells when a list of the scene's running behaviours is
    // still what a fresh walk would give.
    static uint64_t behaviourChanges() { return behaviourChanges_; }
    static void noteBehaviourChange() { ++behaviourChanges_; }

    // Transform. Local values are stored; world values compose through the parents.
    Vec3 localPosition;
    float localRotation = 0; // degrees about the depth axis
    Vec3 localScale{1, 1, 1};
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec2 up() const;
    Vec2 right() const;
    void setUp(Vec2 direction);
    void rotateAround(Vec3 point, float degrees);
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // Behaviours.
    template <class T> T* get() const;
    // Every behaviour of type T on this object, in the order they were added.
    template <class T> std::vector<T*> getAll() const;
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    template <class T> T* getInParent() const;
    // Adds a behaviour of a registered type; throws for a type nobody registered.
    template <class T> T* add() { return static_cast<T*>(addOfType(typeid(T))); }
    const std::vector<std::shared_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    // Attaches a behaviour; on an active object its created and enabled hooks run at once.
    Behaviour* attach(std::shared_ptr<Behaviour> b);

    Ref<Object> ref() { return Ref<Object>(this); }

  private:
    friend class Scene;
    friend class Behaviour;
    friend std::shared_ptr<Object> cloneTree(const Object&);
    friend class TemplateReader;
    void attachChild(std::shared_ptr<Object> c, size_t index);
    std::shared_ptr<Object> detachFromParent();
    void setScene(Scene* s);
    Behaviour* addOfType(const std::type_info& type);

    static inline uint64_t treeChanges_ = 0;
    static inline uint64_t activityChanges_ = 0;
    static inline uint64_t behaviourChanges_ = 0;
    bool active_ = true;
    bool destroyed_ = false; // destruction has been carried out
    bool doomed_ = false;    // destruction is queued for the end of the frame
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    // The behaviours of each type asked for, until the list changes: a behaviour that looks up
    // a sibling every frame then costs the same however many the object carries.
    template <class T> const std::vector<void*>& found() const;
    mutable std::vector<std::pair<const void*, std::vector<void*>>> found_;
};

// The three change counters at one moment: while a stamp taken now equals one taken before,
// no object has moved in scene order, changed activity, or gained, lost, started or stopped
// a running behaviour.
struct SceneStamp {
    uint64_t tree = ~uint64_t{0}, activity = 0, behaviours = 0;
    static SceneStamp now() {
        return {Object::treeChanges(), Object::activityChanges(), Object::behaviourChanges()};
    }
    bool operator==(const SceneStamp&) const = default;
};

// True when `a` comes before `b` in scene order (depth first, roots in creation order).
bool sceneOrderLess(const Object& a, const Object& b);

namespace detail {
// One address per type, compared without the name comparison type_info may fall back on.
template <class T> const void* typeKey() {
    static const char key = 0;
    return &key;
}

// The behaviour as a T, or null. dynamic_cast compares class names on its way through the
// class tree at every call, and look-ups miss far more often than they hit. Whether a dynamic
// type can be a T never changes, nor where its T sits within it, so both are answered from
// memory after the first cast.
template <class T, class B> T* as(B* b) {
    struct Cast {
        bool can;
        std::ptrdiff_t offset;
    };
    static std::unordered_map<const std::type_info*, Cast> known;
    const std::type_info* type = &typeid(*b);
    auto it = known.find(type);
    if (it == known.end()) {
        T* t = dynamic_cast<T*>(b);
        std::ptrdiff_t offset =
            t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(b) : 0;
        it = known.emplace(type, Cast{t != nullptr, offset}).first;
    }
    if (!it->second.can) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(b) + it->second.offset);
}
} // namespace detail

template <class T> const std::vector<void*>& Object::found() const {
    const void* key = detail::typeKey<T>();
    for (auto& [type, all] : found_)
        if (type == key) return all;
    std::vector<void*> all;
    for (auto& b : behaviours_)
        if (T* t = detail::as<T>(b.get())) all.push_back(t);
    return found_.emplace_back(key, std::move(all)).second;
}

template <class T> T* Object::get() const {
    const std::vector<void*>& all = found<T>();
    return all.empty() ? nullptr : static_cast<T*>(all.front());
}

template <class T> std::vector<T*> Object::getAll() const {
    std::vector<T*> out;
    for (void* t : found<T>())
        out.push_back(static_cast<T*>(t));
    return out;
}

template <class T> T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInScene() && inWorld()) return nullptr;
    if (T* t = get<T>()) return t;
    for (auto& c : children_) {
        if (!includeInactive && !c->activeSelf()) continue;
        if (T* t = c->getInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const Object& o) -> void {
        if (!includeInactive && !o.activeSelf()) return;
        for (auto& b : o.behaviours_)
            if (auto* t = detail::as<T>(b.get())) out.push_back(t);
        for (auto& c : o.children_)
            self(self, *c);
    };
    walk(walk, *this);
    return out;
}

template <class T> T* Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

} // namespace eng
