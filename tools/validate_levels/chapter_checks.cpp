/*
 * Checks a loaded level for what its portals, converting food, hidden light and dimming spheres
 * need, and returns the problems as text. The black holes named by the level's fly fields are
 * gathered first, and reach is measured around them. Portal exits are also tried against the
 * physics world, to see that a player would arrive inside a field and clear of stones and holes.
 * Each group of checks looks for its own components and passes over a level that has none, except
 * that Level_7_3 must hide some light.
 */
#include "tools/validate_levels/chapter_checks.h"
#include "engine/base/layers.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world/world.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/player_move.h"
#include "game/level/sphere_listener.h"
#include "game/objects/fixed_portal_manager.h"
#include "game/objects/food_move.h"
#include "game/objects/food_to_barrier.h"
#include "game/objects/food_transfer_move.h"
#include "game/objects/portal.h"
#include "game/objects/random_portal_manager.h"
#include "game/objects/sphere_trigger.h"
#include "game/objects/visible_manager.h"
#include "game/objects/white_portal_manager.h"
#include "game/shell/level_name.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace levelcheck {

namespace {

// Added to the other object's radius wherever the player must touch something or stay clear of it.
constexpr float kPlayer = 0.18f; // the player's body
constexpr float kHover = 0.2f;   // how far past its sphere a held player still climbs

// Uses the larger of the two axis scales. Without a circle collider the result is 0, which makes
// the object a point in the distance tests.
float Radius(const eng::Object& o) {
    auto* c = o.get<eng::CircleCollider>();
    if (!c) return 0;
    eng::Vec3 s = o.lossyScale();
    return c->radius * std::max(std::abs(s.x), std::abs(s.y));
}

class ChapterChecker {
  public:
    // Fields without a hole are skipped. Two fields sharing a hole list it twice, which does no
    // harm because reachable() needs just one match.
    ChapterChecker(eng::World& world, eng::Object& level) : world_(world), level_(level) {
        for (game::FlyField* f : level.getAllInChildren<game::FlyField>(true))
            if (f->blackhole) holes_.push_back(f->blackhole.get());
    }

    // No check relies on another's result, so their order only sets the order of the messages.
    // Problems pile up in the object, so run it once for each checker.
    std::vector<std::string> run() {
        fixedPortals();
        randomPortals();
        whitePortals();
        conversion();
        hiddenLight();
        spheres();
        return problems_;
    }

  private:
    template <class T> std::vector<T*> all() const { return level_.getAllInChildren<T>(true); }
    void fail(const std::string& what) { problems_.push_back(what); }

    // The sphere radius of the planet a black hole belongs to.
    float sphereOf(const eng::Object& hole) const {
        // Relies on the planet unit having its sphere as first child. With no parent or no child
        // the radius is 0, which shrinks the reachable band.
        eng::Object* unit = hole.parent();
        eng::Object* sphere = unit ? unit->child(0) : nullptr;
        return sphere ? Radius(*sphere) : 0;
    }
    // A player steering round some black hole can pass through this object.
    bool reachable(const eng::Object& o) const {
        eng::Vec2 at = o.position().xy();
        for (eng::Object* hole : holes_) {
            float d = (at - hole->position().xy()).length();
            // The object must lie in a ring: near enough to touch, yet not so close that the
            // player would be in the hole. With a sphere of 1, a hole of 0.3 and an object of 0.2,
            // distances above 0.48 and up to 1 + 0.2 + 0.2 + 0.18 = 1.58 pass. A level without
            // holes reaches nothing.
            if (d <= sphereOf(*hole) + kHover + Radius(o) + kPlayer && d > Radius(*hole) + kPlayer)
                return true;
        }
        return false;
    }
    // A landing spot is sound when it lies in some field and clear of stones and holes.
    void landing(eng::Vec2 at, const std::string& what) {
        bool inField = false;
        // The physics query covers the whole world, so a field counts only if it is live there and
        // belongs to this level.
        for (eng::Object* o : world_.physics().overlapPoint(at))
            inField |= o->get<game::FlyField>() != nullptr && o->inWorld() && level_owns(*o);
        if (!inField) fail(what + " lands outside every field");
        for (eng::Object* stone : stones()) {
            float d = (at - stone->position().xy()).length();
            // Holes need more room than stones: for a radius of 0.5, a landing closer than 0.68 to
            // a stone fails, and closer than 0.98 to a hole.
            float margin = stone->tag == "BlackHole" ? 0.3f : 0;
            if (d < Radius(*stone) + kPlayer + margin)
                fail(what + " lands inside \"" + stone->path() + "\"");
        }
    }
    bool level_owns(const eng::Object& o) const {
        // The walk starts at the object itself, so the level root counts as its own.
        for (const eng::Object* p = &o; p; p = p->parent())
            if (p == &level_) return true;
        return false;
    }
    // Holds black holes as well as barriers. Objects without a circle collider are left out, as
    // they have no radius to keep clear of.
    std::vector<eng::Object*> stones() const {
        std::vector<eng::Object*> out;
        // A lambda cannot name itself, so it is handed in as its own first argument to recurse.
        auto walk = [&](auto& self, eng::Object& o) -> void {
            if ((o.tag == "Barrier" || o.tag == "BlackHole") && o.get<eng::CircleCollider>())
                out.push_back(&o);
            for (auto& c : o.children())
                self(self, *c);
        };
        walk(walk, level_);
        return out;
    }

    void fixedPortals() {
        for (game::FixedPortalManager* m : all<game::FixedPortalManager>()) {
            const std::string at = "the FixedPortalManager on \"" + m->object().path() + "\"";
            size_t n = m->portals.size();
            if (n < 2 || n % 2 != 0) {
                fail(at + " has " + std::to_string(n) + " portals; pairs need an even number");
                continue;
            }
            // Must precede the pair loop, which dereferences each entry.
            if (std::any_of(m->portals.begin(), m->portals.end(), [](auto& p) { return !p; })) {
                fail(at + " lists a portal that does not exist");
                continue;
            }
            // Entries pair up as entrance then exit: four portals give 0 to 1 and 2 to 3. Only the
            // entrance has to be reachable, and only the exit is tested as a landing spot.
            for (size_t i = 0; i + 1 < n; i += 2) {
                eng::Object& in = m->portals[i]->object();
                eng::Object& out = m->portals[i + 1]->object();
                if (!reachable(in))
                    fail("the portal \"" + in.path() + "\" is out of the player's reach");
                landing(out.position().xy(), "the portal exit \"" + out.path() + "\"");
            }
        }
    }

    void randomPortals() {
        for (game::RandomPortalManager* m : all<game::RandomPortalManager>()) {
            const std::string at = "the RandomPortalManager on \"" + m->object().path() + "\"";
            size_t live = std::count_if(m->portals.begin(), m->portals.end(),
                                        [](auto& p) { return bool(p); });
            // Both conditions matter: three entries with one missing leave two live portals but
            // still fail. Leaving here also keeps the loop below from dereferencing a missing one.
            if (live < 2 || live != m->portals.size()) {
                fail(at + " needs two or more portals that exist");
                continue;
            }
            // The check goes on without a hole; each portal is then tested as a landing spot at
            // its own centre.
            if (!m->blackhole) fail(at + " names no black hole");
            bool any = false;
            for (auto& p : m->portals) {
                eng::Object& exit = p->object();
                any |= reachable(exit);
                eng::Vec3 off =
                    m->blackhole ? m->blackhole->position() - exit.position() : eng::Vec3{};
                off.z = 0;
                float len = off.length();
                // The landing spot lies `distance` from the portal towards the hole. For a portal
                // at (4, 0), a hole at (0, 0) and distance 1, the offset (-4, 0) shrinks to (-1,
                // 0) and the spot is (3, 0). A length of 0 skips the division.
                eng::Vec2 spot =
                    exit.position().xy() + (len > 0 ? off * (m->distance / len) : off).xy();
                landing(spot, "the random portal \"" + exit.path() + "\"");
            }
            // One reachable portal is enough to enter by, whereas every portal is tested above as
            // a possible exit.
            if (!any) fail(at + " has no portal within the player's reach");
        }
    }

    void whitePortals() {
        auto managers = all<game::WhitePortalManager>();
        auto travellers = all<game::FoodTransferMove>();
        if (!travellers.empty() && managers.empty())
            fail("has travelling food but no WhitePortalManager with transfer pairs");
        for (game::WhitePortalManager* m : managers) {
            const std::string at = "the WhitePortalManager on \"" + m->object().path() + "\"";
            if (!m->playerPortal_in || !m->playerPortal_out) {
                fail(at + " lacks a player portal");
                continue;
            }
            if (!m->playground1) fail(at + " names no first play area");
            // Unequal lists do not end the check; the pair loop below guards its own indexes.
            if (m->portal_in.size() != m->portal_out.size())
                fail(at + " has " + std::to_string(m->portal_in.size()) +
                     " transfer entrances but " + std::to_string(m->portal_out.size()) + " exits");
            if (!reachable(m->playerPortal_in->object()))
                fail("the portal \"" + m->playerPortal_in->object().path() +
                     "\" is out of the player's reach");
            landing(m->playerPortal_out->object().position().xy(),
                    "the portal exit \"" + m->playerPortal_out->object().path() + "\"");
            // Each travelling piece may draw any pair: every entrance must lie on its orbit.
            for (game::FoodTransferMove* t : travellers) {
                if (!t->BlackHole1 || !t->BlackHole2) {
                    fail("the travelling food \"" + t->object().path() + "\" lacks a black hole");
                    continue;
                }
                eng::Vec2 c = t->BlackHole1->position().xy();
                float orbit = (t->object().position().xy() - c).length();
                for (size_t k = 0; k < m->portal_in.size(); ++k) {
                    // With three entrances and two exits, k = 2 stops here before the missing exit
                    // is read. Surplus exits show up only in the count message above.
                    if (!m->portal_in[k] || k >= m->portal_out.size() || !m->portal_out[k]) {
                        fail(at + " has a transfer pair that does not exist");
                        continue;
                    }
                    float d = (m->portal_in[k]->position().xy() - c).length();
                    // The entrance may sit off the orbit by as much as the two circles can bridge.
                    // On an orbit of 2, an entrance 2.3 from the centre with radii 0.2 and 0.15
                    // passes, since 0.3 is not above 0.35.
                    if (std::abs(d - orbit) > Radius(*m->portal_in[k]) + Radius(t->object()))
                        fail("the transfer entrance \"" + m->portal_in[k]->path() +
                             "\" is off the orbit of \"" + t->object().path() + "\"");
                }
            }
        }
    }

    void conversion() {
        // The numbers in kNeeds index this list, so its order must stay: level number 2 needs the
        // first, second and third groups, with the first and third starting as light.
        static const char* kGroups[] = {"first", "second", "third", "fourth"};
        // Per level number: which groups the sequence names, and which start as light.
        static const std::map<int, std::pair<std::vector<int>, std::vector<int>>> kNeeds = {
            {1, {{1}, {1}}}, {2, {{0, 1, 2}, {0, 2}}}, {3, {{0, 1, 2, 3}, {0, 2}}}};
        for (game::FoodToBarrier* f : all<game::FoodToBarrier>()) {
            const std::string at = "the FoodToBarrier on \"" + f->object().path() + "\"";
            for (auto& c : f->object().children())
                if (std::find_if(std::begin(kGroups), std::end(kGroups),
                                 [&](const char* g) { return c->name == g; }) == std::end(kGroups))
                    fail(at + " has a child \"" + c->name + "\"; groups are named first to fourth");
            // The number is the third part of the split level name. A name with fewer parts, or a
            // third part that is no number, ends up at the same message as a number outside the
            // table.
            auto parts = game::SplitName(game::LevelNameOf(level_.name));
            auto n = parts.size() > 2 ? game::ParseNumber(parts[2]) : std::nullopt;
            auto need = n ? kNeeds.find(*n) : kNeeds.end();
            if (need == kNeeds.end()) {
                fail(at + " sits in a level numbered other than 1 to 3, so it never runs");
                continue;
            }
            const auto& [named, light] = need->second;
            for (int g : named) {
                eng::Object* group = f->object().find(kGroups[g]);
                if (!group) {
                    fail(at + " has no group \"" + kGroups[g] + "\"");
                    continue;
                }
                bool startsLight = std::find(light.begin(), light.end(), g) != light.end();
                auto pieces = group->getAllInChildren<game::FoodMove>(true);
                if (pieces.empty())
                    fail("the group \"" + group->path() + "\" holds no FoodMove piece");
                for (game::FoodMove* piece : pieces) {
                    eng::Object& o = piece->object();
                    // Light needs both the tag and the component; a piece with just one of them
                    // counts as stone.
                    bool isLight = o.tag == "Food" && o.get<game::FoodAdhere>();
                    if (isLight != startsLight)
                        fail("the piece \"" + o.path() + "\" starts as " +
                             (isLight ? "light" : "stone") + " but its group's sequence expects " +
                             (startsLight ? "light" : "stone"));
                    // For a piece directly in its group, three steps up lead past the group and
                    // the FoodToBarrier object to that object's parent, where the BlackHole is
                    // looked up. Deeper nesting would end the climb too low.
                    eng::Object* up = &o;
                    for (int i = 0; i < 3 && up; ++i)
                        up = up->parent();
                    if (!up || !up->find("BlackHole"))
                        fail("the piece \"" + o.path() + "\" finds no BlackHole to orbit");
                }
            }
        }
    }

    void hiddenLight() {
        auto triggers = all<game::SphereTrigger>();
        bool hiddenLevel = game::LevelNameOf(level_.name) == "Level_7_3";
        eng::Object* ground = level_.find("PlayGround");
        for (game::SphereTrigger* t : triggers) {
            eng::Object& o = t->object();
            eng::Object* hide = o.find("HideFood");
            if (!hide || hide->getAllInChildren<game::FoodAdhere>(true).empty())
                fail("the SphereTrigger \"" + o.path() + "\" has no child \"HideFood\" with light");
            // Reach is tested only once the trigger has a circle and its layer collides with the
            // player's, so an untouchable trigger gets one message instead of two.
            if (!o.get<eng::CircleCollider>() ||
                !eng::Layers::collides(o.layer, eng::Layers::index("Player")))
                fail("the SphereTrigger \"" + o.path() + "\" cannot be touched by the player");
            else if (!reachable(o))
                fail("the SphereTrigger \"" + o.path() + "\" is out of the player's reach");
            // The planet sprite is optional; when set, its parent must carry the circle.
            if (t->planetSprite) {
                eng::Object* holder = t->planetSprite->object().parent();
                if (!holder || !holder->get<eng::CircleCollider>())
                    fail("the planet of \"" + o.path() + "\" has no circle collider on its parent");
            }
            if (hiddenLevel && (!ground || !level_ownsBelow(*ground, o)))
                fail("the SphereTrigger \"" + o.path() + "\" is not under \"PlayGround\"");
        }
        // The rules above hold for a SphereTrigger in any level; those below apply to Level_7_3
        // alone.
        if (!hiddenLevel) return;
        if (triggers.empty()) fail("Level_7_3 hides no light: it has no SphereTrigger");
        for (game::FoodAdhere* food : all<game::FoodAdhere>()) {
            eng::Object& o = food->object();
            if (!ground || !level_ownsBelow(*ground, o))
                fail("the food \"" + o.path() +
                     "\" is not under \"PlayGround\", so it never counts");
            // Light that starts inactive must lie under some trigger's HideFood, or nothing here
            // would bring it out. Light already active needs no trigger.
            bool hidden = !o.activeInScene();
            bool revealed = false;
            for (game::SphereTrigger* t : triggers)
                if (eng::Object* hide = t->object().find("HideFood"))
                    revealed |= level_ownsBelow(*hide, o);
            if (hidden && !revealed)
                fail("the hidden food \"" + o.path() + "\" has no trigger that reveals it");
        }
    }
    // An object counts as below itself, so callers that mean strictly inside must rule out
    // equality.
    static bool level_ownsBelow(const eng::Object& top, const eng::Object& o) {
        for (const eng::Object* p = &o; p; p = p->parent())
            if (p == &top) return true;
        return false;
    }

    void spheres() {
        for (game::VisibleManager* v : all<game::VisibleManager>()) {
            if (v->object().tag != "Player") fail("the VisibleManager is not on the player");
            const auto& ls = v->sphereListeners;
            for (size_t i = 0; i < ls.size(); ++i) {
                if (!ls[i]) {
                    fail("the VisibleManager lists a sphere that does not exist");
                    continue;
                }
                eng::Object& s = ls[i]->object();
                if (!s.get<eng::SpriteRenderer>() || !s.get<eng::CircleCollider>())
                    fail("the sphere \"" + s.path() + "\" needs a sprite and a circle collider");
                if (!s.getAllInChildren<game::FoodAdhere>(true).empty())
                    fail("the sphere \"" + s.path() + "\" holds light, which dimming would hide");
                // Compares every ordered pair, so nesting is found whichever sphere is listed
                // first. The address test keeps a sphere listed twice from counting as inside
                // itself.
                for (size_t j = 0; j < ls.size(); ++j)
                    if (j != i && ls[j] && level_ownsBelow(s, ls[j]->object()) &&
                        &s != &ls[j]->object())
                        fail("the sphere \"" + ls[j]->object().path() + "\" lies inside \"" +
                             s.path() + "\" and would vanish with it");
                if (i + 1 < ls.size() && ls[i + 1]) {
                    eng::Object& inner = ls[i + 1]->object();
                    // Only neighbours in the list are compared, and only when their centres nearly
                    // coincide. Radii 2, 1.5, 1 pass, while 2 followed by 2 fails because equal
                    // sizes have no outer one.
                    bool sameCentre = (inner.position() - s.position()).xy().length() < 0.01f;
                    if (sameCentre && Radius(inner) >= Radius(s))
                        fail("the spheres \"" + s.path() + "\" and \"" + inner.path() +
                             "\" are not listed outermost first");
                }
            }
        }
    }

    eng::World& world_;
    eng::Object& level_;
    std::vector<eng::Object*> holes_;
    std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> CheckChapterObjects(eng::World& world, eng::Object& level) {
    // A fresh checker for each call, so no holes or problems carry over from another level.
    return ChapterChecker(world, level).run();
}

} // namespace levelcheck
