/*
 * Walks the object tree of a loaded level and appends a message to the caller's list for each
 * object that lacks what play needs. The player is looked at first, because the black holes of its
 * fly fields and the radius of its overlap circle decide which food counts as reachable. Spheres,
 * food, spawners and boundaries follow. A separate check serves levels without a referee.
 */
#include "tools/validate_levels/barrier_checks.h"
#include "engine/anim/timeline_player.h"
#include "engine/physics/colliders.h"
#include "engine/world/world.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/player_move.h"
#include "game/level/sphere_listener.h"
#include "game/objects/boundary_manager.h"
#include "game/objects/spawn_barrier_chapter7.h"
#include "game/objects/spawn_barriers.h"
#include "game/objects/spawn_manager.h"
#include "game/objects/wave_manager.h"
#include "game/shell/level_name.h"
#include <algorithm>
#include <cmath>

namespace levelcheck {

namespace {

// The larger axis scale sizes the circle: radius 0.5 under scale (2, -3) gives 1.5. An object
// without a circle counts as a point, with radius 0.
float RadiusOf(const eng::Object& o) {
    auto* c = o.get<eng::CircleCollider>();
    eng::Vec3 s = o.lossyScale();
    return c ? c->radius * std::max(std::fabs(s.x), std::fabs(s.y)) : 0;
}
bool ColliderOn(const eng::Object& o) {
    auto* c = o.get<eng::Collider2D>();
    return c && c->enabled();
}
// Distance between centres with depth ignored; callers add the radii themselves.
float Gap(const eng::Object& a, const eng::Object& b) {
    return (a.position().xy() - b.position().xy()).length();
}

class ObjectChecks {
  public:
    ObjectChecks(eng::World& world, eng::Object& level, std::vector<std::string>& out)
        : world_(world), level_(level), out_(out) {}

    // The player's part must come first, since it fills holes_ and reach_ for food(). Without a
    // player both keep their defaults, and food() then skips its orbit test.
    void run() {
        eng::Object* player = nullptr;
        // When several players exist, the last one found is the one checked.
        for (auto* m : level_.getAllInChildren<game::PlayerMove>(true))
            player = &m->object();
        if (player) {
            move_ = player->get<game::PlayerMove>();
            eng::Object* overlap = player->find("PlayerOverlap");
            reach_ = overlap ? RadiusOf(*overlap) : 0;
            for (auto& f : move_->flyFields)
                if (f && f->blackhole) holes_.push_back(f->blackhole.get());
            startOnHole(*player);
        }
        spheres();
        food();
        spawners();
        boundaries();
    }

  private:
    void fail(const std::string& what) { out_.push_back(what); }

    // Only the hole of the first fly field that has one is compared, with 0.1 to spare beyond the
    // two radii.
    void startOnHole(eng::Object& player) {
        if (holes_.empty()) return;
        eng::Object& hole = *holes_[0];
        if (Gap(player, hole) < RadiusOf(hole) + RadiusOf(player) + 0.1f)
            fail("the player starts on its black hole \"" + hole.path() + "\"");
    }

    void spheres() {
        for (auto* s : level_.getAllInChildren<game::SphereListener>(true))
            if (!ColliderOn(s->object()))
                fail("the sphere \"" + s->object().path() + "\" has no collider switched on");
    }

    // Where the player can fly around a hole: from just above the deadly area to a little
    // past the sphere, where holding only hovers.
    void food() {
        for (auto* piece : level_.getAllInChildren<game::FoodAdhere>(true)) {
            eng::Object& o = piece->object();
            if (!ColliderOn(o)) fail("the food \"" + o.path() + "\" has no collider switched on");
            // The deadly area is tested against every tagged hole in the level, while reach below
            // counts only the holes of the player's own fields.
            for (eng::Object* hole : allHoles())
                if (Gap(o, *hole) < RadiusOf(*hole))
                    fail("the food \"" + o.path() + "\" lies inside the deadly area of \"" +
                         hole->path() + "\"");
            if (holes_.empty()) continue;
            bool reachable = false;
            for (eng::Object* hole : holes_) {
                // The sphere is taken to be the first child of the hole's parent, so the order of
                // children in a planet unit matters.
                eng::Object* unit = hole->parent();
                eng::Object* sphere = unit ? unit->child(0) : nullptr;
                float edge = sphere ? RadiusOf(*sphere) + 0.1f : 0;
                // With a sphere of radius 1, an overlap circle of 0.3 and food of 0.2, food up to
                // 1 + 0.1 + 0.3 + 0.2 = 1.6 from the hole is in reach. One such hole is enough.
                reachable |= Gap(o, *hole) <= edge + reach_ + RadiusOf(o);
            }
            if (!reachable) fail("the food \"" + o.path() + "\" is out of reach of every orbit");
        }
    }
    std::vector<eng::Object*> allHoles() {
        std::vector<eng::Object*> out;
        // The search covers the whole world, so holes under another root are dropped.
        for (eng::Object* o : world_.findAllWithTag("BlackHole"))
            if (o->root() == &level_) out.push_back(o);
        return out;
    }

    void spawners() {
        auto templates = [&](const auto& list, const std::string& who) {
            // One missing template among good ones fails the spawner just as an empty list does.
            bool none = list.empty() || std::any_of(list.begin(), list.end(),
                                                    [](const auto& t) { return !t || !t->root; });
            if (none) fail("the spawner \"" + who + "\" has no barrier templates to spawn");
        };
        for (auto* s : level_.getAllInChildren<game::SpawnBarriers>(true)) {
            templates(s->Barriers, s->object().path());
            if (!s->BlackHole)
                fail("the ring spawner \"" + s->object().path() + "\" has no BlackHole");
        }
        // The same spawner component needs a different partner in each of these two levels, so the
        // level name picks the test.
        std::string level = game::LevelNameOf(level_.name);
        for (auto* s : level_.getAllInChildren<game::SpawnBarrier_chapter7>(true)) {
            templates(s->Barriers, s->object().path());
            if (level == "Level_2_2" && !s->blackHole)
                fail("the burst spawner \"" + s->object().path() + "\" has no blackHole");
            if (level == "Level_2_3" && !s->object().find("tar"))
                fail("the stream spawner \"" + s->object().path() + "\" has no child \"tar\"");
        }
        for (auto* m : level_.getAllInChildren<game::SpawnManager>(true))
            if (m->object().getAllInChildren<game::SpawnBarrier_chapter7>(true).size() < 4)
                fail("the SpawnManager \"" + m->object().path() +
                     "\" has fewer than four spawners");
        // The template is loaded only when the level has a WaveManager.
        if (!level_.getAllInChildren<game::WaveManager>(true).empty() &&
            !world_.assets().load<eng::Template>(game::WaveManager::kWave))
            fail(std::string("the danger waves need \"") + game::WaveManager::kWave + "\"");
    }

    void boundaries() {
        auto managers = level_.getAllInChildren<game::BoundaryManager>(true);
        bool parent = false;
        for (eng::Object* o : world_.findAllWithTag("BoundaryParent"))
            parent |= o->root() == &level_;
        if (parent && managers.empty()) fail("the boundary has no BoundaryManager to switch it");
        for (auto* m : managers) {
            // This sits inside the loop, so a level without managers needs no boundary parent.
            if (!parent) fail("the BoundaryManager has no active object tagged \"BoundaryParent\"");
            for (const char* phase :
                 {"boudary_sprite/bondary_danger", "boudary_sprite/bondary_safe"}) {
                eng::Object* o = m->object().find(phase);
                if (!o || !o->get<eng::TimelinePlayer>() ||
                    !o->get<eng::TimelinePlayer>()->timeline)
                    fail(std::string("the BoundaryManager has no timeline at \"") + phase + "\"");
            }
        }
    }

    eng::World& world_;
    eng::Object& level_;
    // Belongs to the caller and is only appended to, so earlier findings stay.
    std::vector<std::string>& out_;
    game::PlayerMove* move_ = nullptr;
    // Holes named by the player's fly fields; allHoles() gives the wider set found by tag.
    std::vector<eng::Object*> holes_;
    float reach_ = 0;
};

} // namespace

void CheckLevelObjects(eng::World& world, eng::Object& level, std::vector<std::string>& problems) {
    ObjectChecks(world, level, problems).run();
}

// Looks only for a player, so call it once the level is known to have no GameManager; the message
// takes that as given.
std::vector<std::string> CheckRefereeless(eng::Object& level) {
    if (level.getInChildren<game::PlayerMove>(true))
        return {"has a player but no GameManager: it could never be won or lost"};
    return {};
}

} // namespace levelcheck
