/*
 * Steers the player along its circular path by holding the screen to rise and letting go to fall.
 * Each fly() call compares the present height with goal_, presses or releases, records positions
 * in track() and steps the world; on every second flying frame plan() first picks a new goal_.
 * plan() scores simulated flights against moving discs and timed boxes, with speeds taken from the
 * positions track() saved one step earlier. The simulation starts from held_, so the real press
 * state and the planned one must stay in agreement.
 */
#pragma once
// A pilot that plays a collect level the way a player does: it only presses, holds and
// releases the screen. Every few frames it tries a handful of heights to hold around its
// black hole, plays each forward for a second and a half against where the stones, waves,
// boundaries and holes will be, and keeps the height that eats the most light without being
// hit. When its hole has no light left it rises to the sphere's edge on the side of the
// neighbour that still has some, so that field takes it over.
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "game/level/fly_field.h"
#include "game/level/food_adhere.h"
#include "game/level/game_manager.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/objects/set_boundary.h"
#include "level_fixture.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace leveltest {

// Use one pilot per level: the boundary pieces and field outlines are gathered once and never
// refreshed, and the pieces are raw pointers. The LevelWorld is held by reference and must outlive
// the pilot.
class OrbitPilot {
  public:
    explicit OrbitPilot(LevelWorld& lw) : lw_(lw) {}

    // One frame: decide, press or release, step.
    void fly() {
        game::GameManager* gm = game::GameManager::_instance();
        game::PlayerMove* p = gm ? gm->m_player.get() : nullptr;
        bool want = held_;
        if (p && p->CanStart && !p->IsDead) {
            // frame_ advances only while the player is flying, so the first flying frame always
            // plans and goal_ is fresh before it is compared.
            if (frame_++ % 2 == 0) plan(*p);
            float r = radius(*p);
            // Between the two limits the last choice stands, which stops the press from
            // flickering. With goal_ at 1.8 the pilot presses below 1.78, releases above 1.82 and
            // changes nothing in between.
            if (r < goal_ - 0.02f) want = true;
            if (r > goal_ + 0.02f) want = false;
        } else {
            want = false;
        }
        // Input is sent only on a change, so a long hold is one press and one release.
        if (want && !held_) lw_.h().press({640, 360});
        if (!want && held_) lw_.h().release({640, 360});
        held_ = want;
        // Must run before the step: the next call then sees positions exactly one step newer than
        // the saved ones, which is what velocityOf() divides by lastDt_.
        track();
        // Only drops are added, so a life gained never lowers the total. A life lost during the
        // step below is counted by the next fly() call.
        if (gm && lastLives_ >= 0 && gm->lives < lastLives_) livesLost_ += lastLives_ - gm->lives;
        if (gm) lastLives_ = gm->lives;
        lw_.step();
    }
    int livesLost() const { return livesLost_; }

  private:
    struct Disc {
        eng::Vec2 p, v;
        float r, dr; // radius and its growth per second
        // Multiplies the 2000 points a hit costs.
        float weight;
    };
    struct Box {
        eng::Vec2 c, ax, ay;
        float hx, hy;
        float from; // seconds from now at which it is there
    };

    // A negative index cast to size_t becomes huge and fails the range check, so it gives null
    // like any other missing field.
    eng::Object* hole(game::PlayerMove& p, size_t i) const {
        if (i >= p.flyFields.size() || !p.flyFields[i]) return nullptr;
        return p.flyFields[i]->blackhole.get();
    }
    float radius(game::PlayerMove& p) const {
        eng::Object* h = hole(p, static_cast<size_t>(p.nowFlyIndex));
        return h ? (p.object().position().xy() - h->position().xy()).length() : 0;
    }
    // Gives 0 for an object without a circle collider; plan() relies on that to leave out holes
    // that have none.
    static float colliderRadius(const eng::Object& o) {
        auto* c = o.get<eng::CircleCollider>();
        return c ? c->radius * std::fabs(o.lossyScale().x) : 0;
    }

    // Remembers where things were, to tell how fast they move.
    void track() {
        eng::World& w = lw_.world();
        seen_.clear();
        for (eng::Object* o : w.findAllWithTag(game::Tags::Barrier))
            seen_[o] = {o->position().xy(), colliderRadius(*o)};
        for (game::FoodAdhere* f : w.findObjectsOfType<game::FoodAdhere>())
            seen_[&f->object()] = {f->object().position().xy(), 0};
        lastDt_ = eng::Harness::kFrame * w.time().timeScale;
    }
    // A moving body reports its own velocity, and its growth then stays 0. Anything else is
    // measured from the last saved position; an object not seen before, or a stopped clock, counts
    // as still.
    eng::Vec2 velocityOf(eng::Object& o, float* dr = nullptr) const {
        auto it = seen_.find(&o);
        if (dr) *dr = 0;
        if (auto* rb = o.get<eng::Body2D>(); rb && rb->bodyType != eng::BodyType::Static)
            if (rb->velocity.length() > 0) return rb->velocity;
        if (it == seen_.end() || lastDt_ <= 0) return {};
        eng::Vec2 v = (o.position().xy() - it->second.p) / lastDt_;
        // Shrinking counts as no growth, so a disc is never assumed smaller than it is now.
        if (dr) *dr = std::clamp((colliderRadius(o) - it->second.r) / lastDt_, 0.0f, 3.0f);
        // Too fast to be motion, so it is taken as a jump to a new place: 0.2 units in 0.02 s
        // would be 10 per second and counts as standing still.
        return v.length() > 8 ? eng::Vec2{} : v;
    }

    void plan(game::PlayerMove& p) {
        eng::World& w = lw_.world();
        size_t cur = static_cast<size_t>(p.nowFlyIndex);
        eng::Object* h = hole(p, cur);
        if (!h) return;
        eng::Vec2 c = h->position().xy();
        eng::Object* unit = h->parent();
        eng::Object* sphere = unit ? unit->child(0) : nullptr;
        float rs = sphere ? colliderRadius(*sphere) : 2.4f;
        // The lowest height allowed. A hole of radius 0.3 or less gives 0.68.
        float kill = std::max(colliderRadius(*h), 0.3f) + 0.18f + 0.2f;

        // Light, by the hole it lies nearest to.
        std::vector<eng::Vec2> food, foodV;
        std::vector<int> foodHole;
        for (game::FoodAdhere* f : w.findObjectsOfType<game::FoodAdhere>()) {
            eng::Vec2 q = f->object().position().xy();
            int best = -1;
            float bd = 1e9f;
            for (size_t i = 0; i < p.flyFields.size(); ++i)
                if (eng::Object* hi = hole(p, i)) {
                    float d = (q - hi->position().xy()).length();
                    if (d < bd) bd = d, best = static_cast<int>(i);
                }
            food.push_back(q);
            foodV.push_back(velocityOf(f->object()));
            foodHole.push_back(best);
        }
        bool here = std::count(foodHole.begin(), foodHole.end(), static_cast<int>(cur)) > 0;
        int target = static_cast<int>(cur);
        // With no light left here, head one field towards the nearest index that has some. From
        // field 2 with light at 0 and 5 the gaps are -2 and 3, so the target is 1. With no light
        // anywhere the target stays the current field.
        if (!here) {
            int bestGap = 1 << 20;
            for (int fh : foodHole)
                if (fh >= 0 && std::abs(fh - static_cast<int>(cur)) < std::abs(bestGap))
                    bestGap = fh - static_cast<int>(cur);
            if (bestGap != (1 << 20)) target = static_cast<int>(cur) + (bestGap > 0 ? 1 : -1);
        }

        // What hurts.
        std::vector<Disc> discs;
        for (eng::Object* o : w.findAllWithTag(game::Tags::Barrier)) {
            auto* col = o->get<eng::CircleCollider>();
            if (!col || !col->enabled()) continue;
            if ((o->position().xy() - c).length() > rs + 7) continue;
            float dr = 0;
            eng::Vec2 v = velocityOf(*o, &dr);
            discs.push_back({o->position().xy(), v, colliderRadius(*o), dr, 1});
        }
        // The current hole is left out because the kill height covers it. Weight 3 makes another
        // hole cost 6000 against 2000 for a barrier.
        for (eng::Object* o : w.findAllWithTag(game::Tags::BlackHole))
            if (o != h && colliderRadius(*o) > 0)
                discs.push_back({o->position().xy(), {}, colliderRadius(*o) + 0.15f, 0, 3});
        std::vector<Box> boxes;
        boundaries(boxes);

        float dir = p.isInverse ? -1.0f : 1.0f;
        float omega = p.angleSpeed * eng::kDeg2Rad * dir;
        float v = p.BlackForce;
        eng::Vec2 me = p.object().position().xy() - c;
        float r0 = me.length(), a0 = std::atan2(me.y, me.x);

        float bestScore = -1e18f;
        float bestGoal = goal_;
        // Heights to hold: one for the whole look-ahead, or a quick dodge up or down first.
        std::vector<std::pair<float, float>> plans;
        // With rs at 2.4 and kill at 0.68 this runs from 0.78 to 2.58, 13 heights and 39 plans.
        // The top goals lie beyond rs, where the rise stops, so they mean holding the press at the
        // edge.
        for (float goal = kill + 0.1f; goal <= rs + 0.25f; goal += 0.15f) {
            plans.push_back({goal, goal});
            plans.push_back({kill + 0.1f, goal});
            plans.push_back({rs + 0.25f, goal});
        }
        for (auto [first, then] : plans) {
            float score = 0, r = r0, a = a0, goal = first;
            std::vector<bool> eaten(food.size(), false);
            bool up = held_;
            for (int k = 1; k <= kSteps; ++k) {
                float t = k * kDt;
                // Steps 1 to 5 steer for the first height and the rest for the second.
                if (k == kDodge) goal = then;
                if (r < goal - 0.02f) up = true;
                if (r > goal + 0.02f) up = false;
                if (up) {
                    if (r < rs) r += v * kDt;
                } else {
                    r -= v * kDt;
                }
                a += omega * kDt;
                eng::Vec2 pos = c + eng::Vec2{std::cos(a), std::sin(a)} * r;
                // Falls from 0.975 at the first step to 0.5 at the last, so early light is worth
                // more and a late hit, which may still be dodged by a later plan, costs less.
                float soon = 1 - 0.5f * t / (kSteps * kDt);
                // Every fatal event ends the flight, so light beyond it earns nothing. Even the
                // mildest hit costs 1000, more than ten pieces of light.
                if (r < kill) {
                    score -= 5000 * soon;
                    break;
                }
                bool hit = false;
                for (const Disc& d : discs) {
                    eng::Vec2 q = d.p + d.v * t;
                    if ((pos - q).length() < d.r + d.dr * t + 0.18f + kMargin) {
                        score -= 2000 * d.weight * soon;
                        hit = true;
                        break;
                    }
                }
                for (const Box& b : boxes)
                    if (!hit && t >= b.from && inBox(b, pos, 0.18f + kMargin)) {
                        score -= 2500 * soon;
                        hit = true;
                    }
                if (hit) break;
                for (size_t i = 0; i < food.size(); ++i)
                    if (!eaten[i] && (pos - (food[i] + foodV[i] * t)).length() < 0.5f) {
                        eaten[i] = true;
                        score += 100 * soon;
                    }
                // Entering another field also ends the flight, since the orbit around this hole no
                // longer holds there. While light remains here the target is the current field, so
                // leaving costs up to 600.
                if (k % 2 == 0 && r > 2.1f && p.flyFields.size() > 1) {
                    int f = fieldAt(pos, p);
                    if (f >= 0 && f != static_cast<int>(cur)) {
                        score += f == target ? 400 * soon : -600 * soon;
                        break;
                    }
                }
            }
            // Shaping: be at the height of the next light ahead, or at the edge to move on.
            if (here) {
                float bestT = 1e9f, want = r;
                for (size_t i = 0; i < food.size(); ++i) {
                    if (eaten[i] || foodHole[i] != static_cast<int>(cur)) continue;
                    eng::Vec2 q = food[i] - c;
                    float da = std::atan2(q.y, q.x) - a;
                    da *= dir;
                    // Brings the angle ahead into one forward turn: light 30 degrees behind is 330
                    // degrees ahead.
                    while (da < 0)
                        da += 2 * eng::kPi;
                    // Turning and climbing happen together, so the slower one decides: 0.5 s of
                    // turning and 0.3 s of climbing make 0.5 s.
                    float tt = std::max(da / std::fabs(omega), std::fabs(q.length() - r) / v);
                    if (tt < bestT) bestT = tt, want = q.length();
                }
                // Kept small, 15 per unit of height, to choose between flights that otherwise
                // score alike; one piece of light brings at least 50.
                score -= 15 * std::fabs(r - want);
            } else {
                score -= 15 * std::fabs(r - (rs + 0.15f));
            }
            // Only the first height is kept, as a new plan follows two flying frames later. On a
            // tie the earlier plan wins.
            if (score > bestScore) bestScore = score, bestGoal = first;
        }
        goal_ = bestGoal;
    }

    // The field holding a point: the fields stay put, so their outlines are read once.
    int fieldAt(eng::Vec2 pos, game::PlayerMove& p) {
        if (outlines_.empty())
            for (auto& f : p.flyFields) {
                std::vector<eng::Vec2> ring;
                if (auto* poly = f ? f->object().get<eng::PolygonCollider>() : nullptr)
                    for (eng::Vec2 q : poly->points)
                        ring.push_back(f->object().transformPoint({q.x, q.y, 0}).xy());
                // A field without a polygon still adds an empty ring, so that ring numbers match
                // the indices in flyFields.
                outlines_.push_back(ring);
            }
        for (size_t i = 0; i < outlines_.size(); ++i) {
            const auto& ring = outlines_[i];
            bool in = false;
            // Counts the edges to the right of the point; an odd count means inside. In a square
            // from (0,0) to (2,2), the point (1,1) crosses one edge and (-1,1) crosses two. Level
            // edges fail the first test, so the division never meets a zero.
            for (size_t a = 0, b = ring.size() - 1; a < ring.size(); b = a++)
                if ((ring[a].y > pos.y) != (ring[b].y > pos.y) &&
                    pos.x <
                        (ring[b].x - ring[a].x) * (pos.y - ring[a].y) / (ring[b].y - ring[a].y) +
                            ring[a].x)
                    in = !in;
            if (in) return static_cast<int>(i);
        }
        return -1;
    }

    // The timed boundary's pieces, with the time from which each is there.
    void boundaries(std::vector<Box>& out) {
        eng::World& w = lw_.world();
        eng::Object* player = w.findWithTag(game::Tags::Player);
        auto* phases = player ? player->get<game::SetBoundary>() : nullptr;
        if (!piecesFound_) {
            w.forEachObject([&](eng::Object& o) {
                if (o.tag == game::Tags::Boundary && o.get<eng::BoxCollider>())
                    pieces_.push_back(&o);
            });
            piecesFound_ = true;
        }
        for (eng::Object* o : pieces_) {
            float from = 0;
            if (!o->activeInScene()) {
                if (!phases || o->root() != player->root()) continue;
                if (phases->IsDanger()) continue; // a leftover of another level
                // Counted as present 0.3 s early. With safeTime 5 and PhaseTime 4 it is there from
                // 0.7 s, which is simulated step 9.
                from = std::max(0.0f, phases->safeTime - phases->PhaseTime() - 0.3f);
            } else if (phases && phases->IsDanger() &&
                       phases->dangerTime - phases->PhaseTime() < 0.1f) {
                continue;
            }
            auto* b = o->get<eng::BoxCollider>();
            eng::Vec3 s = o->lossyScale();
            float rad = o->rotation() * eng::kDeg2Rad;
            eng::Vec2 ax{std::cos(rad), std::sin(rad)}, ay{-ax.y, ax.x};
            // The offset keeps the sign of the scale, so a mirrored piece moves its centre to the
            // other side; the half sizes below need the absolute value.
            eng::Vec2 c = o->position().xy() + ax * (b->offset.x * s.x) + ay * (b->offset.y * s.y);
            out.push_back(
                {c, ax, ay, b->size.x * std::fabs(s.x) / 2, b->size.y * std::fabs(s.y) / 2, from});
        }
    }
    static bool inBox(const Box& b, eng::Vec2 p, float pad) {
        eng::Vec2 d = p - b.c;
        // Distances past each side, negative within it. Corners are rounded by the hypot: 0.3 past
        // both sides is 0.42 away, so a pad of 0.32 does not reach.
        float x = std::fabs(eng::dot(d, b.ax)) - b.hx, y = std::fabs(eng::dot(d, b.ay)) - b.hy;
        float out = std::hypot(std::max(x, 0.0f), std::max(y, 0.0f));
        return std::max(x, y) < 0 || out < pad;
    }

    static constexpr int kSteps = 20;
    static constexpr int kDodge = 6;
    static constexpr float kDt = 0.08f;
    static constexpr float kMargin = 0.14f;

    struct Seen {
        eng::Vec2 p;
        float r;
    };
    LevelWorld& lw_;
    std::vector<std::vector<eng::Vec2>> outlines_;
    std::vector<eng::Object*> pieces_; // the boundary stays for the whole level
    bool piecesFound_ = false;
    bool held_ = false;
    float goal_ = 1.8f;
    long frame_ = 0;
    int livesLost_ = 0;
    // Negative until a first count is read, so the starting lives are not mistaken for a loss.
    int lastLives_ = -1;
    float lastDt_ = 0;
    // Keys are only compared, never followed, so an object destroyed since the last track() does
    // no harm here.
    std::map<const eng::Object*, Seen> seen_;
};

} // namespace leveltest
