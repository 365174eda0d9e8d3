/*
 * Keeps a list of tween nodes and moves them forward frame by frame. A call that makes a tween
 * builds a node and hands it to start(), which applies a zero-length one on the spot and lists it
 * either way. update() then adds the frame's time to a node's clock, passes that clock to seek(),
 * and calls finish() when seek() says so. Nodes that have ended or joined a chain leave the list
 * at the end of the update.
 */
#include "engine/anim/tweener.h"
#include "engine/base/object.h"
#include "engine/base/scene.h"
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Swings the target through offsets worked out in begin(). With strength 10 and vibrato 4 they are
// 10, 7.5, 5 and 2.5 long, with a zero at either end: six keys, so five equal stretches of p.
struct ShakeTween : detail::Node {
    Ref<Object> target;
    float length = 0, strength = 0, randomness = 0;
    int vibrato = 0;
    Random* random = nullptr;
    Vec3 start;
    std::vector<Vec2> keys; // offsets from the start: 0, the vibrations, 0

    float loopLength() const override { return length; }
    bool alive() const override { return static_cast<bool>(target); }
    void begin() override {
        start = target->localPosition;
        keys.assign(1, Vec2{});
        float angle = random->range(0.0f, 360.0f);
        for (int i = 0; i < vibrato; ++i) {
            // Half a turn plus or minus the randomness: at 90 the next offset lies 90 to 270
            // degrees on from the last.
            if (i > 0) angle += 180 + random->range(-randomness, randomness);
            float s = strength * (1 - static_cast<float>(i) / static_cast<float>(vibrato));
            keys.push_back(rotated({s, 0}, angle));
        }
        keys.push_back({});
    }
    void apply(float p) override {
        // Puts the start back exactly at either end, and keeps keys[i + 1] in range: at p = 1, k
        // would be the last index.
        if (p >= 1 || p <= 0) {
            target->localPosition = start;
            return;
        }
        // With six keys p = 0.5 gives k = 2.5, halfway between keys[2] and keys[3].
        float k = p * static_cast<float>(keys.size() - 1);
        size_t i = static_cast<size_t>(k);
        Vec2 o = detail::mix(keys[i], keys[i + 1], k - static_cast<float>(i));
        target->localPosition = {start.x + o.x, start.y + o.y, start.z};
    }
};

struct PathTween : detail::Node {
    Ref<Object> target;
    std::vector<Vec3> points;
    PathOptions options;
    float length = 0;
    PathShape shape;

    float loopLength() const override { return length; }
    bool alive() const override { return static_cast<bool>(target); }
    void begin() override {
        // The path's first point is where the object stands now, not where it stood when the tween
        // was made.
        std::vector<Vec3> all{options.local ? target->localPosition : target->position()};
        all.insert(all.end(), points.begin(), points.end());
        shape = PathShape(std::move(all), options.type, options.closed);
    }
    void apply(float p) override {
        Vec3 at = shape.at(p);
        if (options.local)
            target->localPosition = at;
        else
            target->setPosition(at);
        if (!options.orient) return;
        Vec2 d = shape.direction(p);
        // No direction here, so the rotation stays as it is; atan2(0, 0) would snap it to 0.
        if (d.x == 0 && d.y == 0) return;
        float degrees = std::atan2(d.y, d.x) * kRad2Deg;
        if (options.local)
            target->localRotation = degrees;
        else
            target->setRotation(degrees);
    }
};

} // namespace

Tweener::Tweener(Scene& scene) : scene_(scene) {}
Tweener::~Tweener() = default;

Tween Tweener::start(std::shared_ptr<detail::Node> node) {
    if (!node->alive()) return {};
    if (node->loopLength() <= 0) {
        // begin() must come first, as it records the start that apply() works from. The node is
        // still listed below, so a later update() can seek and finish it.
        node->begun = node->appliedAtOnce = true;
        node->begin();
        node->apply(1);
    }
    nodes_.push_back(node);
    return Tween(node);
}

void Tweener::update(float scaledDelta, float realDelta) {
    // Tweens made by callbacks during this update wait for the next one.
    // By address: the list only grows until the erase below, so every node stays owned by it
    // while its turn runs, wherever the list's storage moves.
    size_t count = nodes_.size();
    for (size_t i = 0; i < count; ++i) {
        detail::Node* n = nodes_[i].get();
        if (n->ended || n->inChain) continue;
        if (!n->alive()) {
            n->ended = true;
            continue;
        }
        float dt = n->realTime ? realDelta : scaledDelta;
        // Paused and complete nodes stay in the list untouched. A zero scaledDelta holds all but
        // the real-time tweens.
        if (n->paused || n->complete || dt <= 0) continue;
        n->appliedAtOnce = false;
        n->clock += dt;
        if (n->seek(n->clock)) n->finish();
    }
    std::erase_if(nodes_, [](const auto& n) { return n->ended || n->inChain; });
}

// Counts paused tweens too; complete ones are left out although they stay listed.
size_t Tweener::running() const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) {
        return !n->ended && !n->inChain && !n->complete;
    }));
}

TweenChain Tweener::chain() {
    auto n = std::make_shared<detail::ChainNode>();
    nodes_.push_back(n);
    return TweenChain(n);
}

// ---- object transform ----

Tween Tweener::move(Object* o, Vec3 end, float duration) {
    return to(
        o, [](Object& x) { return x.position(); }, [](Object& x, Vec3 v) { x.setPosition(v); }, end,
        duration);
}

// The setter reads the position afresh on each call and replaces only x, so a moveY or a change to
// z can run alongside.
Tween Tweener::moveX(Object* o, float x, float duration) {
    return to(
        o, [](Object& t) { return t.position().x; },
        [](Object& t, float v) {
            Vec3 p = t.position();
            p.x = v;
            t.setPosition(p);
        },
        x, duration);
}

Tween Tweener::moveY(Object* o, float y, float duration) {
    return to(
        o, [](Object& t) { return t.position().y; },
        [](Object& t, float v) {
            Vec3 p = t.position();
            p.y = v;
            t.setPosition(p);
        },
        y, duration);
}

Tween Tweener::localMove(Object* o, Vec3 end, float duration) {
    return to(
        o, [](Object& x) { return x.localPosition; },
        [](Object& x, Vec3 v) { x.localPosition = v; }, end, duration);
}

Tween Tweener::localMoveX(Object* o, float x, float duration) {
    return to(
        o, [](Object& t) { return t.localPosition.x; },
        [](Object& t, float v) { t.localPosition.x = v; }, x, duration);
}

Tween Tweener::localMoveY(Object* o, float y, float duration) {
    return to(
        o, [](Object& t) { return t.localPosition.y; },
        [](Object& t, float v) { t.localPosition.y = v; }, y, duration);
}

Tween Tweener::scale(Object* o, Vec3 end, float duration) {
    return to(
        o, [](Object& x) { return x.localScale; }, [](Object& x, Vec3 v) { x.localScale = v; }, end,
        duration);
}

Tween Tweener::scale(Object* o, float uniform, float duration) {
    return scale(o, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tweener::rotate(Object* o, float degrees, float duration) {
    return to(
        o, [](Object& x) { return x.rotation(); }, [](Object& x, float v) { x.setRotation(v); },
        degrees, duration);
}

Tween Tweener::localRotate(Object* o, float degrees, float duration) {
    return to(
        o, [](Object& x) { return x.localRotation; },
        [](Object& x, float v) { x.localRotation = v; }, degrees, duration);
}

// Out-of-range arguments are clamped: at least one offset, no negative length, and a randomness of
// at most 180, where the next offset can already point any way. The node borrows the scene's
// Random, which must still exist when begin() runs.
Tween Tweener::shake(Object* o, float duration, float strength, int vibrato, float randomness) {
    if (!o) return {};
    auto n = std::make_shared<ShakeTween>();
    n->target = Ref<Object>(o);
    n->length = std::max(duration, 0.0f);
    n->strength = strength;
    n->vibrato = std::max(vibrato, 1);
    n->randomness = std::clamp(randomness, 0.0f, 180.0f);
    n->random = &scene_.random();
    n->ease = Ease::Linear;
    return start(std::move(n));
}

Tween Tweener::path(Object* o, std::vector<Vec3> points, float duration, PathOptions options) {
    if (!o) return {};
    auto n = std::make_shared<PathTween>();
    n->target = Ref<Object>(o);
    n->points = std::move(points);
    n->options = options;
    n->length = std::max(duration, 0.0f);
    n->ease = Ease::Linear;
    return start(std::move(n));
}

} // namespace eng
