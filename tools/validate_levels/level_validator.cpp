/*
 * Validates level files by opening them as the game does and inspecting the live objects.
 * CheckLevelFile loads a template and sorts it into one of three kinds: word levels and levels
 * without a GameManager are judged from the template alone, the others are opened through
 * LevelManager and handed to CheckLevel. There a Checker walks the level, its methods adding
 * sentences to one shared list and going on after a failure. The methods depend on their order,
 * because the player is found first and its pickup radius is kept for the food check.
 */
#include "tools/validate_levels/level_validator.h"
#include "engine/anim/timeline_player.h"
#include "engine/base/layers.h"
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "game/game.h"
#include "game/level/cam_move.h"
#include "game/level/cam_move_advance.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/sphere_listener.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "tools/validate_levels/accepted_orders_check.h"
#include "tools/validate_levels/barrier_checks.h"
#include "tools/validate_levels/chapter_checks.h"
#include "tools/validate_levels/level_menu_checks.h"
#include "tools/validate_levels/play_checks.h"
#include "tools/validate_levels/word_level_check.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace levelcheck {

namespace {

// Scene order: the order the frame loop ticks in.
std::vector<eng::Object*> InOrder(eng::Object& root) {
    // A parent comes before its children and siblings keep their order, so an object's index in
    // the result tells when it ticks compared with the others.
    std::vector<eng::Object*> out;
    auto walk = [&](auto& self, eng::Object& o) -> void {
        out.push_back(&o);
        for (auto& c : o.children())
            self(self, *c);
    };
    walk(walk, root);
    return out;
}

// The collider's radius in world units. The larger axis is taken when the scale is uneven, and
// abs() keeps a mirrored object from getting a negative radius: radius 0.5 at scale (-2, 1) gives
// 1.
float Radius(const eng::CircleCollider& c) {
    eng::Vec3 s = c.object().lossyScale();
    return c.radius * std::max(std::abs(s.x), std::abs(s.y));
}

// Serves one level for one run. It holds references to the world and the level, so both must
// outlive it.
class Checker {
  public:
    Checker(eng::World& world, eng::Object& level) : world_(world), level_(level) {
        order_ = InOrder(level);
    }

    // Stops at once unless there is exactly one GameManager, as the player checks compare against
    // it. A missing player doesn't stop the run: the later checks take a null player and leave out
    // the parts that need one. checkPlayer must come before checkFood, which reads the radius it
    // stores.
    std::vector<std::string> run() {
        auto referees = all<game::GameManager>();
        if (referees.size() != 1) {
            fail("has " + std::to_string(referees.size()) + " GameManager behaviours, needs one");
            return problems_;
        }
        game::GameManager& referee = *referees[0];
        eng::Object* player = players();
        if (player) checkPlayer(*player, referee);
        checkCanvas();
        checkFields(player);
        checkFood(player);
        checkCameras(player);
        for (const std::string& p : CheckChapterObjects(world_, level_))
            fail(p);
        // The tip text is optional; only one that is set but has no timeline is a problem.
        if (referee.tipText && !referee.tipText->timeline)
            fail("GameManager.tipText plays no timeline");
        CheckLevelObjects(world_, level_, problems_);
        CheckPlanetsStayDeadly(level_, problems_);
        CheckSpherePaths(level_, problems_);
        CheckWavesThreaten(world_, level_, problems_);
        // These two frame the level, so they come last.
        CheckWallLanes(world_, level_, problems_);
        CheckOverlays(world_, level_, problems_);
        return problems_;
    }

  private:
    // Passing true includes inactive objects, so parts that are hidden at the start are checked as
    // well.
    template <class T> std::vector<T*> all() const { return level_.getAllInChildren<T>(true); }
    void fail(const std::string& what) { problems_.push_back(what); }
    // An object outside the level gets the size of the list, which places it after everything
    // else.
    size_t place(const eng::Object* o) const {
        return static_cast<size_t>(std::find(order_.begin(), order_.end(), o) - order_.begin());
    }

    // Gives the player only when exactly one object carries the tag. With none or several it
    // reports the count and returns null, so that no later check judges an arbitrary candidate.
    eng::Object* players() {
        std::vector<eng::Object*> tagged;
        for (eng::Object* o : order_)
            if (o->tag == "Player") tagged.push_back(o);
        if (tagged.size() != 1) {
            fail("has " + std::to_string(tagged.size()) + " objects tagged \"Player\", needs one");
            return nullptr;
        }
        return tagged[0];
    }

    void checkPlayer(eng::Object& player, game::GameManager& referee) {
        auto* move = player.get<game::PlayerMove>();
        if (!move) fail("the player carries no PlayerMove");
        if (!player.get<eng::Body2D>()) fail("the player carries no Body2D");
        if (!player.get<eng::CircleCollider>()) fail("the player carries no CircleCollider");
        if (!player.find("PlayerEffect")) fail("the player has no child \"PlayerEffect\"");
        eng::Object* lives = player.find("PlayerLives");
        // Unlike all(), this leaves out inactive images, so livesBase is compared with what the
        // player shows at the start.
        size_t images = lives ? lives->getAllInChildren<eng::SpriteRenderer>().size() : 0;
        if (!lives) fail("the player has no child \"PlayerLives\"");
        if (static_cast<size_t>(referee.livesBase) != images)
            fail("livesBase is " + std::to_string(referee.livesBase) + " but the player shows " +
                 std::to_string(images) + " life images");
        eng::Object* overlap = nullptr;
        // Only direct children are looked at, so a pickup area nested deeper counts as missing.
        for (auto& c : player.children())
            if (c->tag == "PlayerOverlap") overlap = c.get();
        if (!overlap) fail("the player has no pickup area tagged \"PlayerOverlap\"");
        // Kept for checkFood. It stays 0 when the area or its collider is missing, and the food
        // check then measures from the player's centre.
        overlap_ = overlap && overlap->get<eng::CircleCollider>()
                       ? Radius(*overlap->get<eng::CircleCollider>())
                       : 0;
        if (overlap && !overlap->get<eng::Body2D>())
            fail("the pickup area has no body of its own, so its touches reach the player");
        // The player moves (and runs the countdown) before the referee judges the frame.
        if (place(&player) > place(&referee.object()))
            fail("the GameManager object comes before the player; the player must tick first");
        if (!world_.findByName("B_Player")) fail("has no active object named \"B_Player\"");
        if (move && move->flyFields.empty()) fail("the player's flyFields is empty");
        if (move)
            for (auto& f : move->flyFields)
                if (!f) fail("the player's flyFields holds a field that does not exist");
        // An opened level's name can carry a suffix, as in "Level_9_1(Clone)", so it goes through
        // LevelNameOf before being compared.
        if (game::LevelNameOf(level_.name) == "Level_7_3" && !level_.find("PlayGround"))
            fail("Level_7_3 has no child \"PlayGround\" under its root");
    }

    void checkCanvas() {
        eng::Object* canvas = nullptr;
        // Keeps the first active match in scene order; inactive ones with the same name are passed
        // over.
        for (eng::Object* o : order_)
            if (o->name == "Canvas" && o->activeInScene()) canvas = canvas ? canvas : o;
        if (!canvas) {
            fail("has no active object named \"Canvas\"");
            return;
        }
        for (const char* panel : {"GameOverPanel", "GameWinPanel"}) {
            eng::Object* p = canvas->find(panel);
            if (!p)
                fail(std::string("the Canvas has no child \"") + panel + "\"");
            else if (!p->get<eng::CanvasGroup>())
                fail(std::string("\"") + panel + "\" carries no CanvasGroup");
        }
        for (const std::string& problem : CheckLevelMenu(*canvas, game::LevelNameOf(level_.name)))
            fail(problem);
    }

    // Gathers the fields by the number in their names, then checks that the numbers run without a
    // gap, that the player lists each numbered field, and that it starts inside number 1. The map
    // sorts by number, which the gap search relies on.
    void checkFields(eng::Object* player) {
        std::map<int, game::FlyField*> numbered;
        for (game::FlyField* field : all<game::FlyField>()) {
            const std::string& name = field->object().name;
            auto parts = game::SplitName(name);
            auto n = parts.size() > 1 ? game::ParseNumber(parts[1]) : std::nullopt;
            if (!n || *n < 1) {
                fail("the field \"" + name + "\" carries no number from 1 after its first \"_\"");
                continue;
            }
            if (numbered.count(*n)) fail("two fields carry the number " + std::to_string(*n));
            // With a duplicate number the later field takes the slot, but both have had their
            // black hole checked by then.
            numbered[*n] = field;
            checkBlackHole(*field);
        }
        // After a gap the count goes on from the number it met, so each gap is reported once, by
        // its first missing number. Fields 1, 2 and 5 give "3 is missing", and the next one
        // expected is 6.
        int expect = 1;
        for (auto& [n, field] : numbered) {
            if (n != expect)
                fail("the fields are not numbered 1, 2, 3...: " + std::to_string(expect) +
                     " is missing");
            expect = n + 1;
        }
        auto* move = player ? player->get<game::PlayerMove>() : nullptr;
        if (!move) return;
        for (auto& [n, field] : numbered) {
            bool listed = false;
            for (auto& f : move->flyFields)
                listed |= f.get() == field;
            if (!listed)
                fail("the field \"" + field->object().name + "\" is not in the player's flyFields");
        }
        // The field numbered 1 holds the player until another one speaks up.
        auto first = numbered.find(1);
        if (first != numbered.end() && !inArea(*player, first->second->object()))
            fail("the player does not start inside the field numbered 1");
    }

    // Besides the tag, this fixes the layout around a black hole: its parent's first child must be
    // a sphere with a SphereListener. Putting another child in front of that sphere breaks the
    // rule even though nothing was removed. A black hole without a parent fails the same way.
    void checkBlackHole(game::FlyField& field) {
        const std::string& name = field.object().name;
        eng::Object* hole = field.blackhole.get();
        if (!hole) {
            fail("the field \"" + name + "\" names no black hole");
            return;
        }
        if (hole->tag != "BlackHole")
            fail("the black hole of \"" + name + "\" is not tagged \"BlackHole\"");
        eng::Object* unit = hole->parent();
        eng::Object* first = unit ? unit->child(0) : nullptr;
        if (!first || !first->get<game::SphereListener>())
            fail("the first child of the parent of \"" + hole->path() +
                 "\" is not a sphere with a SphereListener");
    }

    // Whether the physics sees the object's shapes overlapping the player's where they stand.
    bool inArea(eng::Object& player, eng::Object& area) {
        // Without a collider the query shrinks to the player's centre. That absence is already
        // reported by checkPlayer.
        auto* body = player.get<eng::CircleCollider>();
        float r = body ? Radius(*body) : 0;
        for (eng::Object* o : world_.physics().overlapCircle(player.position().xy(), r))
            if (o == &area) return true;
        return false;
    }

    void checkFood(eng::Object* player) {
        auto food = all<game::FoodAdhere>();
        // Inactive food counts too, so this fires only when the level holds none at all. Level_7_3
        // is exempt.
        if (food.empty() && game::LevelNameOf(level_.name) != "Level_7_3")
            fail("has no food: it would be won in its first frame");
        if (!player) return;
        // A piece the pickup area already touches flies into the player during the countdown,
        // when touches do not count, and stays inside it uneaten for good.
        for (game::FoodAdhere* piece : food) {
            auto* shape = piece->object().get<eng::CircleCollider>();
            float reach = overlap_ + (shape ? Radius(*shape) : 0);
            float gap = (piece->object().position() - player->position()).xy().length();
            // Both radii plus a margin of 0.1 must fit between the centres. With a pickup radius
            // of 0.5 and a food radius of 0.2, a piece 0.75 away is refused and one 0.9 away
            // passes.
            if (gap <= reach + 0.1f)
                fail("the food \"" + piece->object().path() +
                     "\" lies within the player's pickup reach at the start");
        }
    }

    void checkCameras(eng::Object* player) {
        for (game::CamMove* cam : all<game::CamMove>())
            if (!cam->cam_up || !cam->cam_down)
                fail("the CamMove on \"" + cam->object().path() + "\" lacks a station");
        for (game::CamMoveAdvance* cam : all<game::CamMoveAdvance>()) {
            // An advanced camera without stations is left out of the checks.
            if (cam->camPositions.empty()) continue;
            std::set<std::string> names;
            for (auto& s : cam->camPositions)
                if (s) names.insert(s->name);
            // Station slots run from 0 to 9; a station named beyond them is never used.
            auto has = [&](const std::string& kind, int k) {
                if (k < 0 || k >= static_cast<int>(game::CamMoveAdvance::kStations)) return false;
                for (const std::string& n : names) {
                    auto parts = game::SplitName(n);
                    if (parts.size() > 2 && parts[1] == kind && game::ParseNumber(parts[2]) == k)
                        return true;
                }
                return false;
            };
            if (!has("up", 1)) fail("the advanced camera has no up station of index 1");
            auto* move = player ? player->get<game::PlayerMove>() : nullptr;
            if (!move) continue;
            for (auto& f : move->flyFields) {
                if (!f) continue;
                auto parts = game::SplitName(f->object().name);
                auto n = parts.size() > 1 ? game::ParseNumber(parts[1]) : std::nullopt;
                // Each field the player lists needs both stations. A field numbered past the last
                // slot fails even if stations with its number exist, because has() turns such
                // numbers down first.
                if (n && (!has("up", *n) || !has("down", *n)))
                    fail("the advanced camera has no up and down stations for the field \"" +
                         f->object().name + "\"");
            }
        }
    }

    eng::World& world_;
    eng::Object& level_;
    // Taken once in the constructor; objects added to the level later are not in it.
    std::vector<eng::Object*> order_;
    std::vector<std::string> problems_;
    float overlap_ = 0;
};

} // namespace

// For a level that already stands in a world. The Checker is gone when this returns, and the
// caller gets the list of problems, empty if nothing was found.
std::vector<std::string> CheckLevel(eng::World& world, eng::Object& level) {
    return Checker(world, level).run();
}

// Builds a world of its own for each file, so levels can't affect one another. The world ends with
// the call, which is why only strings leave it. The types and layers are set up before anything is
// loaded.
std::vector<std::string> CheckLevelFile(const std::string& assetRoot, const std::string& name) {
    game::registerGameTypes();
    game::defineLayers();
    eng::WorldConfig config;
    config.assetRoot = assetRoot;
    config.echoLog = false;
    eng::World world(config);
    std::string path = "Levels/" + name;
    auto level = world.assets().load<eng::Template>(path);
    if (!level) {
        std::string why = world.assets().lastError();
        return {why.empty() ? "cannot be found" : why};
    }
    // Asked before the GameManager test, so a word level goes to its own checks whether or not it
    // has a GameManager.
    if (IsWordLevel(*level->root)) {
        auto problems = CheckWordLevel(name, *level->root);
        for (auto& p : CheckAcceptedOrders(*level->root))
            problems.push_back(std::move(p));
        return problems;
    }
    if (!level->root->getInChildren<game::GameManager>(true)) return CheckRefereeless(*level->root);
    world.loadScene("Start_0");
    // Opening through the game's own manager means that the checks see the level as the game sets
    // it up, not the bare template.
    game::LevelManager::_instance()->OpenNormalLevel(name);
    eng::Object* clone = game::LevelManager::_instance()->cur_level.get();
    if (!clone) return {"cannot be opened"};
    return CheckLevel(world, *clone);
}

// Gives names without folder or extension, the form CheckLevelFile takes. A folder that can't be
// opened sets `ec` and yields an empty list instead of throwing.
std::vector<std::string> LevelNames(const std::string& assetRoot) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(assetRoot + "/Levels", ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified, so sorting keeps the list the same from run to run. It
    // compares characters, which puts "Level_10_1" before "Level_2_1".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace levelcheck
