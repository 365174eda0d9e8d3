/*
 * Builds a small demonstration world through two hooks: one registers the orbiting behaviour and
 * its fields, the other creates the camera, sprites, trail, music and text overlay. Helper
 * functions create an object, attach its component and fill in the fields, so boot reads as a list
 * of placements. Once built, the scene moves through each orbiter's tick.
 */
#include "engine/sdl/demo_scene.h"
#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng::sdl {

namespace {
// Circles the point `centre` at `speed` degrees a second, turning with its orbit.
struct DemoOrbit : Behaviour {
    Vec3 centre;
    float speed = 30;
    // Multiplying by the frame's time keeps the rate independent of the frame rate: at speed 60, a
    // frame of 0.02 s turns 1.2 degrees.
    void tick() override { object().rotateAround(centre, speed * world().time().deltaTime); }
};

Object* sprite(World& w, const std::string& name, const std::string& path, Vec3 at, float scale,
               Color color, int order, Object* parent = nullptr) {
    Object* o = w.create(name, parent);
    o->localPosition = at;
    o->localScale = {scale, scale, 1};
    auto* s = o->add<SpriteRenderer>();
    s->sprite = w.assets().load<Sprite>(path);
    s->color = color;
    // Lower orders are drawn first, so the backdrop at -10 lies behind the black hole at 0 and the
    // orbiters at 2.
    s->sortingOrder = order;
    return o;
}

void orbiter(World& w, const std::string& name, const std::string& path, Vec3 at, float scale,
             float speed, Color color) {
    Object* o = sprite(w, name, path, at, scale, color, 2);
    auto* orbit = o->add<DemoOrbit>();
    orbit->speed = speed;
}

Text* label(World& w, Object* parent, const std::string& text, int size, Vec2 anchor, Vec2 at,
            Vec2 box, TextAnchor align) {
    Object* o = w.create("Label", parent);
    auto* t = o->add<Text>();
    t->font = w.assets().load<Font>("Font/站酷小薇LOGO体");
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    // Nothing here adds a RectTransform: this relies on adding Text to supply one.
    auto* rt = o->get<RectTransform>();
    // Anchors and pivot share one point, so {0.5, 1} ties the box's top centre to the parent's top
    // centre.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = at;
    rt->sizeDelta = box;
    return t;
}

// The canvas says plainly what this is.
void overlay(World& w) {
    Object* canvas = w.create("Canvas");
    canvas->add<Canvas>();
    Text* title = label(w, canvas, "引力日记", 150, {0.5f, 1}, {0, -60}, {1600, 220},
                        TextAnchor::UpperCenter);
    title->color = {1, 0.93f, 0.75f, 1};
    label(w, canvas, "Gravity Diary · front-end demo", 64, {0.5f, 1}, {0, -260}, {1600, 100},
          TextAnchor::UpperCenter)
        ->color = {0.8f, 0.88f, 1, 0.9f};

    Object* panel = w.create("Panel", canvas);
    auto* img = panel->add<Image>();
    img->sprite = w.assets().load<Sprite>("UI/panel");
    img->color = {1, 1, 1, 0.85f};
    auto* rt = panel->get<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 60};
    rt->sizeDelta = {1900, 330};
    label(w, panel,
          "这是前端的演示场景：几个精灵绕着黑洞旋转，文字由 SDL_ttf 绘制，背景音乐在循环。"
          "游戏本身还没有接上。\nThis is the front end's demo scene; the game itself is not wired "
          "in yet.",
          54, {0.5f, 0.5f}, {0, 0}, {1740, 270}, TextAnchor::MiddleLeft);
}

void boot(World& w) {
    Object* cam = w.create("Main Camera");
    // Larger z is further away, so from -10 the sprites, at z 0 to 20, all lie ahead.
    cam->localPosition = {0, 0, -10};
    auto* camera = cam->add<Camera>();
    camera->bloom = true;
    camera->orthographicSize = 5;

    sprite(w, "Backdrop", "Backgrounds/space-3", {0, 0, 20}, 1.45f, {1, 1, 1, 1}, -10);
    sprite(w, "Planet", "PlanetsSprite/planet-3-1", {-5.5f, 2.6f, 5}, 0.6f, {1, 1, 1, 1}, -5);
    sprite(w, "BlackHole", "Sprites/blackhole", {0, 0, 0}, 1, {1, 1, 1, 1}, 0);
    sprite(w, "Field", "Sprites/field", {0, 0, 1}, 2.2f, {0.6f, 0.7f, 1, 0.5f}, -1);

    orbiter(w, "Player", "Sprites/player", {2.4f, 0, 0}, 1, 60, {1, 1, 1, 1});
    // orbiter returns nothing, so the player is found again by name. The trail sits on a child
    // object and is carried along the orbit.
    if (Object* player = w.findByName("Player")) {
        Object* effect = w.create("PlayerEffect", player);
        auto* trail = effect->add<TrailRenderer>();
        trail->time = 0.8f;
        trail->startWidth = 0.25f;
        trail->color = {0.6f, 0.85f, 1, 0.8f};
        trail->sprite = w.assets().load<Sprite>("Sprites/trail");
    }
    for (int i = 0; i < 6; ++i) {
        Vec3 at{3.6f, 0, 0};
        Object* food = w.create("Food" + std::to_string(i));
        food->localPosition = at;
        // Each piece starts at the same point and is turned 60 degrees further than the last,
        // which spaces six evenly on a ring of radius 3.6.
        food->rotateAround({0, 0, 0}, 60.0f * static_cast<float>(i));
        auto* s = food->add<SpriteRenderer>();
        s->sprite = w.assets().load<Sprite>("Sprites/food");
        s->sortingOrder = 1;
        // The negative speed turns the food against the player and the barrier, one round in 18
        // seconds.
        food->add<DemoOrbit>()->speed = -20;
    }
    orbiter(w, "Barrier", "Sprites/barrier", {0, -1.6f, 0}, 0.8f, 90, {1, 0.6f, 0.6f, 1});
    w.audio().playMusic(w.assets().load<AudioClip>("Sound/BGM/main"));
    overlay(w);
}
} // namespace

GameHooks demoHooks() {
    GameHooks hooks;
    // Nothing is registered or created until the hooks are called.
    hooks.registerTypes = [] {
        Registry::get()
            .add<DemoOrbit>("DemoOrbit")
            .field("centre", &DemoOrbit::centre)
            .field("speed", &DemoOrbit::speed);
    };
    hooks.boot = boot;
    return hooks;
}

} // namespace eng::sdl
