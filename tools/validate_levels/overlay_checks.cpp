#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/world.h"
#include "game/level/cam_move.h"
#include "game/level/cam_move_advance.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/player_move.h"
#include "tools/validate_levels/play_checks.h"
#include "tools/validate_levels/views.h"
#include <algorithm>
#include <cmath>

namespace levelcheck {

namespace {

struct Disc {
    std::string what;
    eng::Vec2 c;
    float r;
    bool piece = false; // a light or a stone, which must read against the sky
};
struct Box {
    std::string what;
    eng::Vec2 min, max;
    std::string group = ""; // boxes of one group (the hearts, the captions) may touch
};

float RadiusOf(const eng::Object& o) {
    auto* c = o.get<eng::CircleCollider>();
    eng::Vec3 s = o.lossyScale();
    return c ? c->radius * std::max(std::fabs(s.x), std::fabs(s.y)) : 0;
}

// Whether the level shows the object: it and every parent switched on.
bool Shown(const eng::Object& o) {
    for (const eng::Object* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

bool Overlap(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Meets(const Box& b, const Disc& d) {
    eng::Vec2 n{std::clamp(d.c.x, b.min.x, b.max.x), std::clamp(d.c.y, b.min.y, b.max.y)};
    return (n - d.c).length() < d.r;
}

// What the play is made of, as discs: each planet's sphere and hole, the barriers, the light.
// A hole is drawn larger than it kills; half its picture counts.
std::vector<Disc> PlayDiscs(eng::World& world, eng::Object& level) {
    std::vector<Disc> out;
    for (auto* field : level.getAllInChildren<game::FlyField>(false))
        if (eng::Object* hole = field->blackhole.get())
            if (eng::Object* unit = hole->parent(); unit && unit->child(0))
                out.push_back({unit->child(0)->path(), unit->child(0)->position().xy(),
                               RadiusOf(*unit->child(0))});
    for (const char* tag : {"BlackHole", "Barrier"})
        for (eng::Object* o : world.findAllWithTag(tag)) {
            if (o->root() != &level || !o->activeInScene() || !o->get<eng::CircleCollider>())
                continue;
            float r = RadiusOf(*o);
            if (auto* sprite = o->get<eng::SpriteRenderer>())
                r = std::max(r, sprite->drawSize().x * std::fabs(o->lossyScale().x) / 4);
            out.push_back({o->path(), o->position().xy(), r, o->tag == "Barrier"});
        }
    for (auto* food : level.getAllInChildren<game::FoodAdhere>(false))
        out.push_back({food->object().path(), food->object().position().xy(),
                       RadiusOf(food->object()), true});
    return out;
}

// The bright things of the sky a level sets before its backdrop (a moon): what the interface
// must not hide. Like a hole, half the picture counts, the rest being its glow.
std::vector<Disc> SkyDiscs(eng::Object& level) {
    std::vector<Disc> out;
    for (const auto& sky : level.children())
        if (sky->name == "Background")
            for (auto* sprite : sky->getAllInChildren<eng::SpriteRenderer>(false))
                if (&sprite->object() != sky.get())
                    out.push_back(
                        {sprite->object().path(), sprite->object().position().xy(),
                         sprite->drawSize().x * std::fabs(sprite->object().lossyScale().x) / 4});
    return out;
}

// A canvas rectangle of `w` by `h` about `c`, in world units.
Box CanvasBox(eng::World& world, eng::Camera& cam, const std::string& what, eng::Vec2 c, float w,
              float h) {
    eng::Vec3 a = cam.screenToWorld(world.ui().canvasToScreen({c.x - w / 2, c.y - h / 2}));
    eng::Vec3 b = cam.screenToWorld(world.ui().canvasToScreen({c.x + w / 2, c.y + h / 2}));
    return {
        what, {std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// A caption's drawn text: its measured lines, placed in the rectangle as its alignment says.
bool CaptionBox(eng::World& world, eng::Camera& cam, eng::Object& o, Box& out) {
    auto* text = o.get<eng::Text>();
    auto* rect = o.get<eng::RectTransform>();
    if (!text || !rect || text->text.empty()) return false;
    eng::Rect r = rect->worldRect();
    float w = std::min(text->preferredWidth(), r.width),
          h = std::min(text->preferredHeight(), r.height);
    int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
    eng::Vec2 c{column == 0   ? r.x + w / 2
                : column == 2 ? r.x + r.width - w / 2
                              : r.center().x,
                row == 0   ? r.y + r.height - h / 2
                : row == 2 ? r.y + h / 2
                           : r.center().y};
    out = CanvasBox(world, cam, o.path(), c, w, h);
    return true;
}

// A panel of the interface, its whole rectangle.
bool PanelBox(eng::World& world, eng::Camera& cam, eng::Object& o, Box& out) {
    auto* rect = o.get<eng::RectTransform>();
    if (!rect || !Shown(o)) return false;
    eng::Rect r = rect->worldRect();
    out = CanvasBox(world, cam, o.path(), r.center(), r.width, r.height);
    return true;
}

// Where the camera comes to rest: its stations, or the one place a camera that never moves
// holds. Between stations it only passes (or follows the player for a while).
std::vector<eng::Vec2> RestingPlaces(eng::Object& level, eng::Vec2 now, bool& moves) {
    std::vector<eng::Vec2> out;
    for (auto* cam : level.getAllInChildren<game::CamMoveAdvance>(true))
        for (auto& station : cam->camPositions)
            if (station) out.push_back(station->position().xy());
    for (auto* cam : level.getAllInChildren<game::CamMove>(true))
        for (eng::Object* station : {cam->cam_up.get(), cam->cam_down.get()})
            if (station) out.push_back(station->position().xy());
    moves = false;
    for (eng::Vec2 p : out)
        moves = moves || (p - out.front()).length() > 0.01f;
    if (!moves) out = {now};
    return out;
}

// The sphere the player starts in: the nearest one that holds it.
const Disc* HomeSphere(const std::vector<Disc>& play, const eng::Object* player) {
    const Disc* out = nullptr;
    if (!player) return out;
    eng::Vec2 at = player->position().xy();
    for (const Disc& d : play)
        if (d.what.find("/Sphere") != std::string::npos && (d.c - at).length() <= d.r &&
            (!out || (d.c - at).length() < (out->c - at).length()))
            out = &d;
    return out;
}

bool Holds(eng::Vec2 centre, eng::Vec2 half, const Disc& d) {
    eng::Vec2 lo = centre - half, hi = centre + half;
    return d.c.x - d.r >= lo.x && d.c.y - d.r >= lo.y && d.c.x + d.r <= hi.x && d.c.y + d.r <= hi.y;
}

} // namespace

void CheckOverlays(eng::World& world, eng::Object& level, Problems& out) {
    eng::Object* player = nullptr;
    for (auto* m : level.getAllInChildren<game::PlayerMove>(true))
        player = &m->object();
    eng::Object* canvas = level.find("Canvas");
    ForEachView(world, [&](const View& v) {
        eng::Camera* cam = eng::Camera::main(world);
        std::vector<Disc> play = PlayDiscs(world, level);
        std::vector<Box> over;
        if (canvas && cam) {
            Box b;
            for (const char* caption : {"BeginText/chapter", "BeginText/titleOrder"})
                if (eng::Object* o = canvas->find(caption); o && CaptionBox(world, *cam, *o, b)) {
                    b.group = "captions";
                    over.push_back(b);
                }
            for (const char* panel : {"LightsLeft", "PauseButton"})
                if (eng::Object* o = canvas->find(panel); o && PanelBox(world, *cam, *o, b))
                    over.push_back(b);
        }
        if (eng::Object* score = level.find("ScoreCanvas/Score"); score && cam) {
            Box b;
            if (CaptionBox(world, *cam, *score, b)) over.push_back(b);
        }
        if (eng::Object* lives = player ? player->find("PlayerLives") : nullptr)
            for (auto* heart : lives->getAllInChildren<eng::SpriteRenderer>(false)) {
                eng::Vec2 half =
                    heart->drawSize() * (std::fabs(heart->object().lossyScale().x) / 2);
                eng::Vec2 c = heart->object().position().xy();
                over.push_back({heart->object().path(), c - half, c + half, "hearts"});
            }
        eng::Vec2 lo = v.centre - v.half, hi = v.centre + v.half;
        // A sphere is seen whole from at least one place the camera rests at.
        bool moves = false;
        std::vector<eng::Vec2> rests = RestingPlaces(level, v.centre, moves);
        for (const Disc& d : play)
            if (d.what.find("/Sphere") != std::string::npos &&
                std::none_of(rests.begin(), rests.end(),
                             [&](eng::Vec2 at) { return Holds(at, v.half, d); }))
                out.push_back("at " + v.aspect + " the sphere \"" + d.what +
                              (moves ? "\" is cut off by the view at every camera station"
                                     : "\" is cut off by the view"));
        // And the level opens on the player's own planet whole.
        if (const Disc* home = HomeSphere(play, player);
            moves && home && !Holds(v.centre, v.half, *home))
            out.push_back("at " + v.aspect + " the level opens with the player's sphere \"" +
                          home->what + "\" cut off by the view");
        std::vector<Disc> sky = SkyDiscs(level);
        for (const Disc& d : sky)
            for (const Disc& p : play)
                if (p.piece && (p.c - d.c).length() < p.r + d.r)
                    out.push_back("at " + v.aspect + " \"" + p.what + "\" lies on \"" + d.what +
                                  "\" and does not read against it");
        for (size_t i = 0; i < over.size(); ++i)
            for (size_t j = i + 1; j < over.size(); ++j)
                if ((over[i].group.empty() || over[i].group != over[j].group) &&
                    Overlap(over[i], over[j]))
                    out.push_back("at " + v.aspect + " \"" + over[i].what + "\" and \"" +
                                  over[j].what + "\" are drawn over each other");
        std::vector<Disc> under = play;
        under.insert(under.end(), sky.begin(), sky.end());
        for (const Box& b : over) {
            for (const Disc& d : under)
                if (Meets(b, d)) {
                    out.push_back("at " + v.aspect + " \"" + b.what + "\" is drawn over \"" +
                                  d.what + "\"");
                    break;
                }
            if (b.min.x < lo.x || b.min.y < lo.y || b.max.x > hi.x || b.max.y > hi.y)
                out.push_back("at " + v.aspect + " \"" + b.what + "\" is cut off by the view");
        }
    });
}

} // namespace levelcheck
