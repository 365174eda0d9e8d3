#pragma once
#include "engine/anim/tween.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <type_traits>
#include <vector>

// The kinds of node the tweener runs. Game code uses the handles in tween.h instead.
namespace eng::detail {

inline float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 mix(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}
inline float offset(float a, float b) {
    return a + b;
}
inline Vec2 offset(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 offset(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color offset(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class V>
concept Tweenable = std::is_same_v<V, float> || std::is_same_v<V, Vec2> ||
    std::is_same_v<V, Vec3> || std::is_same_v<V, Color>;

// A value read and written through accessors on a target held weakly.
template <class T, class V> struct PropertyTween : Node {
    Ref<T> target;
    std::function<V(T&)> get;
    std::function<void(T&, V)> set;
    V end{}, from{}, to{};
    float length = 0;

    float loopLength() const override { return length; }
    bool alive() const override { return static_cast<bool>(target); }
    void begin() override {
        from = get(*target);
        to = relative ? offset(from, end) : end;
    }
    void apply(float p) override { set(*target, p == 0 ? from : p == 1 ? to : mix(from, to, p)); }
};

struct ChainNode : Node {
    struct Step {
        float at;
        std::shared_ptr<Node> tween; // or
        std::function<void()> call;
        bool done = false;
    };
    std::vector<Step> steps; // ordered by time, ties in the order added
    float length = 0;

    ChainNode() { ease = Ease::Linear; }
    float loopLength() const override { return length; }
    bool seek(float t) override;
    void add(Step step);
};

} // namespace eng::detail
