#include "chapters_pilot.h"
#include "engine/physics/colliders.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/objects/fixed_portal_manager.h"
#include "game/objects/portal.h"
#include "game/objects/random_portal_manager.h"
#include "game/objects/sphere_trigger.h"
#include "game/objects/wave_move.h"
#include "game/objects/white_portal_manager.h"
#include "game/shell/level_manager.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace leveltest {

namespace {

constexpr float kLow = 0.95f; // the hole takes the player at 0.48
constexpr float kEdge = 2.5f;
constexpr float kReach = 3.1f;      // the farthest a goal can be from the hole and still be met
constexpr float kWaveMargin = 0.6f; // the player's own radius and room for a late touch

float Ahead(eng::Vec2 q, float a) {
    float d = std::atan2(q.y, q.x) - a;
    while (d < 0)
        d += 2 * eng::kPi;
    while (d >= 2 * eng::kPi)
        d -= 2 * eng::kPi;
    return d;
}

bool Live(const eng::Object& o) {
    return o.activeInScene() && !o.destroyed();
}

} // namespace

void ChapterPilot::fly() {
    game::GameManager* gm = game::GameManager::_instance();
    bool want = late(gm && gm->m_player && gm->m_player->CanStart && decide(*gm->m_player));
    if (want != held_) record(want ? "down" : "up");
    if (want && !held_) lw_.h().press({640, 360});
    if (!want && held_) lw_.h().release({640, 360});
    held_ = want;
    lw_.step();
    if (gm && gm->m_player) {
        eng::Vec3 now = gm->m_player->object().position();
        if ((now - last_).length() > 1.0f && last_.length() > 0) {
            ++jumps_;
            record("# jump");
        }
        last_ = now;
    }
}

// A change of mind reaches the screen `delay` frames later, plus jitter; changes keep their
// order.
bool ChapterPilot::late(bool want) {
    long now = frame_++;
    if (timing_.delay == 0 && timing_.jitter == 0) return intent_ = want;
    if (want != intent_) {
        intent_ = want;
        rng_ = rng_ * 1664525u + 1013904223u;
        long extra = timing_.jitter > 0 ? static_cast<long>((rng_ >> 8) % (timing_.jitter + 1)) : 0;
        long at = now + timing_.delay + extra;
        if (!pending_.empty()) at = std::max(at, pending_.back().first);
        pending_.push_back({at, want});
    }
    bool out = held_;
    while (!pending_.empty() && pending_.front().first <= now) {
        out = pending_.front().second;
        pending_.pop_front();
    }
    return out;
}

// With PILOT_SCRIPT_DIR set, the presses go to <dir>/<level>.txt as an input script the game
// replays (--input), so a headless run can be stopped at any moment of the pilot's play.
void ChapterPilot::record(const char* what) {
    const char* dir = std::getenv("PILOT_SCRIPT_DIR");
    if (!dir) return;
    std::string level = game::LevelManager::_instance()->levelName;
    std::ofstream out(std::string(dir) + "/" + level + ".txt", std::ios::app);
    long frame = lw_.world().time().frameCount;
    if (what[0] == '#')
        out << what << " " << frame << "\n";
    else
        out << frame << " " << what << " 640 360\n";
}

// Portal entrances that lead somewhere, and hidden-light triggers not yet met.
std::vector<eng::Object*> ChapterPilot::goalsBeyondFood(const eng::Object&) const {
    eng::World& w = lw_.world();
    std::vector<eng::Object*> out;
    for (game::SphereTrigger* t : w.findObjectsOfType<game::SphereTrigger>())
        if (!t->revealed()) out.push_back(&t->object());
    for (game::FixedPortalManager* m : w.findObjectsOfType<game::FixedPortalManager>())
        for (size_t i = 0; i + 1 < m->portals.size(); ++i)
            if (i != 1 && i != 3 && m->portals[i]) out.push_back(&m->portals[i]->object());
    for (game::RandomPortalManager* m : w.findObjectsOfType<game::RandomPortalManager>())
        for (auto& p : m->portals)
            if (p) out.push_back(&p->object());
    for (game::WhitePortalManager* m : w.findObjectsOfType<game::WhitePortalManager>())
        if (m->playerPortal_in) out.push_back(&m->playerPortal_in->object());
    return out;
}

bool ChapterPilot::decide(game::PlayerMove& p) {
    eng::World& w = lw_.world();
    if (p.nowFlyIndex != lastField_) {
        ++transfers_;
        lastField_ = p.nowFlyIndex;
    }
    eng::Object& hole = *p.flyFields[static_cast<size_t>(p.nowFlyIndex)]->blackhole;
    eng::Vec2 c = hole.position().xy();
    eng::Vec2 me = p.object().position().xy() - c;
    float r = me.length();
    float a = std::atan2(me.y, me.x);

    // A hole that has swollen takes the player sooner: the lowest safe height rises with it.
    float low = kLow;
    for (eng::Object* s : w.findAllWithTag("BlackHole")) {
        auto* body = s->get<eng::CircleCollider>();
        if (body && body->enabled() && (s->position().xy() - c).length() < 0.3f)
            low = std::max(low, kLow + body->radius * (s->localScale.x - 1));
    }

    Goal goal;
    float best = 1e9f;
    auto consider = [&](eng::Vec2 at, float lo, float hi) {
        eng::Vec2 q = at - c;
        float qr = q.length();
        if (qr > kReach) return;
        float d = Ahead(q, a);
        if (d < best) {
            best = d;
            goal = {d, std::clamp(qr, lo, hi), true};
        }
    };
    for (game::FoodAdhere* food : w.findObjectsOfType<game::FoodAdhere>())
        if (Live(food->object())) consider(food->object().position().xy(), low, kEdge + 0.2f);
    bool forFood = goal.found;
    if (!goal.found)
        for (eng::Object* o : goalsBeyondFood(hole))
            if (Live(*o)) consider(o->position().xy(), low, kEdge + 0.3f);
    if (!goal.found) return true; // nothing here: to the edge, and on to the next field

    // Stones: barriers, boundary bars, and any other hole still able to swallow the player.
    std::vector<eng::Vec2> stones;
    for (const char* tag : {"Barrier", "Boundary"})
        for (eng::Object* s : w.findAllWithTag(tag))
            if (!s->get<game::WaveMove>()) stones.push_back(s->position().xy() - c);
    // Waves: a live wave's disc only grows, so the player keeps above its front.
    struct Disc {
        eng::Vec2 at;
        float reach;
    };
    std::vector<Disc> waves;
    for (game::WaveMove* wave : w.findObjectsOfType<game::WaveMove>()) {
        auto* body = wave->object().get<eng::CircleCollider>();
        if (!Live(wave->object()) || !body || !body->enabled()) continue;
        waves.push_back({wave->object().position().xy() - c,
                         body->radius * wave->object().localScale.x + kWaveMargin});
    }
    for (eng::Object* s : w.findAllWithTag("BlackHole")) {
        auto* body = s->get<eng::CircleCollider>();
        if (s != &hole && body && body->enabled()) stones.push_back(s->position().xy() - c);
    }
    auto clearOfWaves = [&](float x) {
        for (const Disc& d : waves)
            for (float t = -0.3f; t < 1.2f; t += 0.1f) {
                eng::Vec2 at{x * std::cos(a + t), x * std::sin(a + t)};
                if ((at - d.at).length() < d.reach) return false;
            }
        return true;
    };
    // Below a wave's front the way out is up: a held press.
    if (!clearOfWaves(r)) return true;
    // The height nearest the goal's that no stone coming up sits on, reached without crossing
    // the ring of a stone just ahead; failing that, keep this height.
    auto clear = [&](float x) {
        for (eng::Vec2 q : stones) {
            float d = Ahead(q, a);
            float sr = q.length();
            bool soon = d < 1.0f || d > 2 * eng::kPi - 0.35f;
            bool close = d < 0.6f || d > 2 * eng::kPi - 0.3f;
            if (soon && std::fabs(sr - x) < 0.55f) return false;
            if (close && sr > std::min(r, x) - 0.45f && sr < std::max(r, x) + 0.45f) return false;
        }
        return clearOfWaves(x);
    };
    // While light is left here, the way on is kept clear of like a stone.
    if (forFood)
        for (eng::Object* o : goalsBeyondFood(hole))
            if (Live(*o) && !o->get<game::SphereTrigger>())
                stones.push_back(o->position().xy() - c);
    float target = r;
    for (float off = 0; off < 2.0f; off += 0.05f) {
        float up = goal.radius + off, down = goal.radius - off;
        if (up <= kEdge + 0.3f && clear(up)) {
            target = up;
            break;
        }
        if (down >= low && clear(down)) {
            target = down;
            break;
        }
    }
    if (r < target - 0.05f) return true;
    if (r > target + 0.05f) return false;
    return intent_;
}

} // namespace leveltest
