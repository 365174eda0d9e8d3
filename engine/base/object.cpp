/*
 * Keeps the object tree, its transforms and its activity in step with the scene. Only local
 * transform values are stored; world values are worked out through the parents at each call, and
 * setting one converts it back to local. Changes to the tree, to activity and to behaviours raise
 * static counters that tell users of cached lists when to rebuild. Wake-ups and shut-downs are
 * left to the scene, which is called when activity in the scene really changes.
 */
#include "engine/base/object.h"
#include "engine/base/registry.h"
#include "engine/base/scene.h"
#include <algorithm>

namespace eng {

Object::~Object() = default;

bool Object::activeInScene() const {
    if (!scene_) return false;
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInScene();
    active_ = on;
    ++activityChanges_;
    // Under an inactive parent the answer is false before and after, so the flag is stored and no
    // hooks run.
    if (!scene_ || was == activeInScene()) return;
    if (on)
        scene_->activateTree(this);
    else
        scene_->deactivateTree(this);
}

size_t Object::siblingIndex() const {
    if (!parent_) return scene_ ? scene_->rootIndex(this) : 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

// Links the two objects and no more: the child's scene is not touched, so a caller moving it
// between scenes must call setScene as well. An index past the end appends.
void Object::attachChild(std::shared_ptr<Object> c, size_t index) {
    ++treeChanges_;
    c->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), std::move(c));
}

std::shared_ptr<Object> Object::detachFromParent() {
    // The parent's list may hold the last owner, so this pointer keeps the object alive through
    // the erase.
    std::shared_ptr<Object> self = shared_from_this();
    ++treeChanges_;
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), self), v.end());
        parent_ = nullptr;
    } else if (scene_) {
        scene_->removeRoot(this);
    }
    return self;
}

void Object::setScene(Scene* s) {
    ++activityChanges_;
    scene_ = s;
    for (auto& c : children_)
        c->setScene(s);
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    for (Object* o = newParent; o; o = o->parent_)
        if (o == this) return; // would make a cycle
    // World values have to be read before detaching, while the old parents still count.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scl = lossyScale();
    bool was = activeInScene();
    Scene* w = newParent ? newParent->scene_ : scene_;
    std::shared_ptr<Object> self = detachFromParent();
    if (newParent) {
        newParent->attachChild(self, newParent->children_.size());
        if (scene_ != w) setScene(w);
    } else if (w) {
        w->addRoot(self);
    }
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 is stored as 3. Under a parent scale of 0
        // no local value could restore it, so the world scale itself is stored.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale = {div(scl.x, ps.x), div(scl.y, ps.y), div(scl.z, ps.z)};
    }
    // Comes last, so hooks run here see the object in its new place with its final transform.
    bool now = activeInScene();
    if (scene_ && was != now) {
        if (now)
            scene_->activateTree(this);
        else
            scene_->deactivateTree(this);
    }
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives this object. The first
// child with a matching name is taken without going back: if a second "a" holds the "b", "a/b"
// gives null.
Object* Object::find(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

std::string Object::path() const {
    std::string p = name;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name + "/" + p;
    return p;
}

namespace {
// Compares the sibling indices from the root down as lists: [0, 2] comes before [0, 2, 1], and
// that before [1].
bool chainLess(const Object& a, const Object& b) {
    auto chain = [](const Object& o) {
        std::vector<size_t> c;
        for (const Object* x = &o; x; x = x->parent())
            c.push_back(x->siblingIndex());
        std::reverse(c.begin(), c.end());
        return c;
    };
    return chain(a) < chain(b);
}

int depthOf(const Object* o) {
    int d = 0;
    for (; o->parent(); o = o->parent())
        ++d;
    return d;
}
} // namespace

// Sorts run it many times a frame: the two paths are compared where they part, with no list
// of either built.
bool sceneOrderLess(const Object& a, const Object& b) {
    // Sorting needs an object never to be less than itself.
    if (&a == &b) return false;
    const Object *x = &a, *y = &b;
    // Both are raised to the same depth, then climbed together until they share a parent. For [0,
    // 2, 1] and [0, 3] the first rises to [0, 2], and 2 < 3 puts it first.
    int dx = depthOf(x), dy = depthOf(y);
    for (; dx > dy; --dx)
        x = x->parent();
    for (; dy > dx; --dy)
        y = y->parent();
    if (x == y) return depthOf(&a) < depthOf(&b); // an ancestor comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    size_t ix = x->siblingIndex(), iy = y->siblingIndex();
    // Two roots outside any scene both stand first; their paths below decide.
    if (ix == iy) return chainLess(a, b);
    return ix < iy;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// Scale, then rotation, then offset, then the same in each parent. With scale 2, rotation 90 and
// position (10, 0), the point (1, 0) goes to (2, 0), (0, 2) and (10, 2).
Vec3 Object::transformPoint(Vec3 local) const {
    Vec2 p = rotated({local.x * localScale.x, local.y * localScale.y}, localRotation);
    Vec3 here{p.x + localPosition.x, p.y + localPosition.y,
              local.z * localScale.z + localPosition.z};
    return parent_ ? parent_->transformPoint(here) : here;
}

// Undoes transformPoint in reverse, starting at the root. An axis with scale 0 has no inverse and
// gives 0.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec2 d = rotated({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotation);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(d.x, localScale.x), div(d.y, localScale.y),
            div(inParent.z - localPosition.z, localScale.z)};
}

Vec3 Object::position() const {
    return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void Object::setPosition(Vec3 world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

float Object::rotation() const {
    float r = localRotation;
    for (const Object* o = parent_; o; o = o->parent_)
        r += o->localRotation;
    // Local angles of 170 and 30 add up to 200 and are returned as -160.
    return wrapDegrees(r);
}

void Object::setRotation(float worldDegrees) {
    float parentRot = parent_ ? parent_->rotation() : 0.0f;
    localRotation = wrapDegrees(worldDegrees - parentRot);
}

// A plain product per axis: the skew of a turned child under an unevenly scaled parent is not in
// it.
Vec3 Object::lossyScale() const {
    Vec3 s = localScale;
    for (const Object* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

Vec2 Object::up() const {
    return rotated({0, 1}, rotation());
}
Vec2 Object::right() const {
    return rotated({1, 0}, rotation());
}

void Object::setUp(Vec2 d) {
    if (d.length() < 1e-6f) return;
    // atan2 measures from the right axis and up lies 90 degrees further on: for (1, 0) the angle
    // is 0 and the rotation -90.
    setRotation(std::atan2(d.y, d.x) * kRad2Deg - 90.0f);
}

// Moves the object along the circle and turns it by the same angle, keeping its depth: (2, 0)
// around (1, 0) by 90 lands on (1, 1).
void Object::rotateAround(Vec3 point, float degrees) {
    Vec3 p = position();
    Vec2 off = rotated(p.xy() - point.xy(), degrees);
    setPosition({point.x + off.x, point.y + off.y, p.z});
    setRotation(rotation() + degrees);
}

Behaviour* Object::attach(std::shared_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    raw->object_ = this;
    behaviours_.push_back(std::move(b));
    // Cached look-ups by type would miss the new behaviour. They are dropped before wake, so that
    // its hooks can already find it.
    found_.clear();
    ++behaviourChanges_;
    if (scene_ && activeInScene()) scene_->wake(raw);
    return raw;
}

Behaviour* Object::addOfType(const std::type_info& type) {
    return attach(Registry::get().of(type).instantiate());
}

} // namespace eng
