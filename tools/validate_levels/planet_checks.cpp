/*
 * Takes each FlyField of the level to the unit around its black hole and reports that unit if none
 * of its circle colliders would still be deadly once growth is over, with the level's name
 * deciding whether growth counts.
 */
#include "engine/base/object.h"
#include "engine/physics/colliders.h"
#include "engine/world/world.h"
#include "game/level/fly_field.h"
#include "game/level/player_move.h"
#include "game/objects/scale_anim.h"
#include "game/shell/level_name.h"
#include "tools/validate_levels/play_checks.h"

namespace levelcheck {

namespace {

// A grown hole's own collider goes off in the two levels where the growth runs; in the first
// its burst then shows the new hole.
bool GrowthRuns(const std::string& level) {
    return level == "Level_3_1" || level == "Level_3_3";
}

bool DeadlyAtTheEnd(eng::Object& o, const std::string& level) {
    if (o.tag != "BlackHole") return false;
    auto* c = o.get<eng::CircleCollider>();
    if (!c || !c->enabled()) return false;
    auto* grows = o.get<game::ScaleAnim>();
    // A hole without ScaleAnim stays deadly in any level. One with it fails in Level_3_1 and
    // Level_3_3 but passes in Level_1_1.
    return !(grows && GrowthRuns(level));
}

} // namespace

void CheckPlanetsStayDeadly(eng::Object& level, Problems& out) {
    std::string name = game::LevelNameOf(level.name);
    for (auto* field : level.getAllInChildren<game::FlyField>(true)) {
        eng::Object* hole = field->blackhole.get();
        eng::Object* unit = hole ? hole->parent() : nullptr;
        if (!unit) continue;
        bool deadly = false;
        for (auto* s : unit->getAllInChildren<eng::CircleCollider>(true)) {
            eng::Object& o = s->object();
            deadly |= o.activeInScene() && DeadlyAtTheEnd(o, name);
        }
        // The new hole may still be inactive as the level opens, so only its tag and collider are
        // asked for here, not activeInScene as in the loop above.
        if (name == "Level_3_1")
            for (auto* g : unit->getAllInChildren<game::ScaleAnim>(true))
                if (g->newBlackhole && DeadlyAtTheEnd(*g->newBlackhole, name)) deadly = true;
        if (!deadly)
            out.push_back("the planet \"" + unit->path() +
                          "\" stops being deadly: nothing tagged \"BlackHole\" keeps a collider "
                          "once its black hole has grown");
    }
}

} // namespace levelcheck
