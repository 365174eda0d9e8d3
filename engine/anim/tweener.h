#pragma once
#include "engine/anim/path.h"
#include "engine/anim/tween.h"
#include "engine/anim/tween_nodes.h"
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

class Scene;
class Object;
class CanvasGroup;
class Graphic;
class SpriteRenderer;
class ScrollRect;
class Image;

// Where a path's points live and how the object follows them.
struct PathOptions {
    PathType type = PathType::Linear;
    bool closed = false; // back to the start point at the end
    bool local = false;  // points are local positions (the parent's space), not world ones
    bool orient = false; // turn the object so its right side faces along the path
};

// Runs every tween, once a frame after the late ticks, on scaled time (or real time for
// tweens that ask for it). A tween starts from the value its property has when it starts:
// the tweener's next update, after its delay, or when its chain reaches it. A zero-length
// tween on its own applies its end value inside the call that makes it (its completion
// callback runs on the next update that moves its clock). Default easing is quadratic ease-out;
// tweens on the same property may overlap, the one made last wins. A tween whose target is
// destroyed ends quietly, without its completion callback; an inactive target keeps being
// tweened. A null target gives an empty handle.
//
//   world().tweens().fade(group, 1, 0.5f).onComplete([this] { ... });
//   auto& tw = world().tweens();
//   tw.chain().append(tw.fade(image, 0, 0.5f)).appendCallback([this] { next(); });
class Tweener {
  public:
    explicit Tweener(Scene& scene);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void update(float scaledDelta, float realDelta);

    // Any float, Vec2, Vec3 or Color of a scene object or behaviour, through accessors that
    // receive the target: to(obj, [](Object& o) { return o.localScale; },
    //                           [](Object& o, Vec3 v) { o.localScale = v; }, {2, 2, 1}, 1);
    template <class T, class Get, class Set>
    Tween to(T* target, Get get, Set set, std::decay_t<std::invoke_result_t<Get&, T&>> end,
             float duration);

    // Object transform.
    Tween move(Object* o, Vec3 end, float duration);
    Tween moveX(Object* o, float x, float duration);
    Tween moveY(Object* o, float y, float duration);
    Tween localMove(Object* o, Vec3 end, float duration);
    Tween localMoveX(Object* o, float x, float duration);
    Tween localMoveY(Object* o, float y, float duration);
    Tween scale(Object* o, Vec3 end, float duration);
    Tween scale(Object* o, float uniform, float duration);
    Tween rotate(Object* o, float degrees, float duration); // world rotation
    Tween localRotate(Object* o, float degrees, float duration);

    // Alpha of a UI group, an image or label (any Graphic), or a sprite; colour of a Graphic
    // or a sprite; fill amount of an image.
    Tween fade(CanvasGroup* g, float alpha, float duration);
    Tween fade(Graphic* g, float alpha, float duration);
    Tween fade(SpriteRenderer* s, float alpha, float duration);
    Tween color(Graphic* g, Color c, float duration);
    Tween color(SpriteRenderer* s, Color c, float duration);
    Tween fill(Image* i, float amount, float duration);
    // Normalized scroll position of a scroll view (0..1 per axis; 0 is left or bottom).
    Tween scroll(ScrollRect* s, Vec2 normalized, float duration);

    // Shakes the local position in the xy plane: `vibrato` random offsets, the first at
    // `strength` and each later one weaker, each roughly opposite the last (within
    // `randomness` degrees), then back exactly to where it started.
    Tween shake(Object* o, float duration, float strength, int vibrato = 10, float randomness = 90);

    // Moves along a path from the current position through `points`, at constant speed.
    // Linear easing unless set otherwise.
    Tween path(Object* o, std::vector<Vec3> points, float duration, PathOptions options = {});

    TweenChain chain();

    // Tweens and chains running on their own (not those inside a chain).
    size_t running() const;

  private:
    Tween start(std::shared_ptr<detail::Node> node);

    Scene& scene_;
    std::vector<std::shared_ptr<detail::Node>> nodes_;
};

template <class T, class Get, class Set>
Tween Tweener::to(T* target, Get get, Set set, std::decay_t<std::invoke_result_t<Get&, T&>> end,
                  float duration) {
    using V = std::decay_t<std::invoke_result_t<Get&, T&>>;
    static_assert(detail::Tweenable<V>, "tweens drive a float, Vec2, Vec3 or Color");
    if (!target) return {};
    auto n = std::make_shared<detail::PropertyTween<T, V>>();
    n->target = Ref<T>(target);
    n->get = std::move(get);
    n->set = std::move(set);
    n->end = end;
    n->length = duration > 0 ? duration : 0;
    return start(std::move(n));
}

} // namespace eng
