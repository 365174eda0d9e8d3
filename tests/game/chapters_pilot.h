#pragma once
// A pilot for the chapter levels: it plays only by pressing and letting go at the middle of
// the screen, and reads the level to decide. Around its hole it goes for the next piece of
// light ahead, keeping clear of stones and boundary bars, above the front of a danger wave and
// of a hole that has swollen; with none left it heads for what opens the way on
// (a hidden-light trigger, a portal entrance), and failing that holds at the sphere's edge
// until a neighbouring field takes it over. An imperfect player is the same pilot with its
// presses and releases reaching the screen late: a fixed reaction delay plus a few frames of
// seeded jitter.
#include "level_fixture.h"
#include <cstdint>
#include <deque>
#include <vector>

namespace game {
class PlayerMove;
}

namespace leveltest {

class ChapterPilot {
  public:
    struct Timing {
        int delay = 0;  // frames from deciding to touching
        int jitter = 0; // up to this many frames more, drawn for each change
        uint32_t seed = 1;
    };
    explicit ChapterPilot(LevelWorld& lw) : ChapterPilot(lw, Timing{0, 0, 1}) {}
    ChapterPilot(LevelWorld& lw, Timing timing)
        : lw_(lw), timing_(timing), rng_(timing.seed ? timing.seed : 1) {}

    void fly();
    int jumps() const { return jumps_; }
    int transfers() const { return transfers_; }

  private:
    struct Goal {
        float angle = 0; // ahead of the player, radians
        float radius = 0;
        bool found = false;
    };
    bool decide(game::PlayerMove& p);
    void record(const char* what);
    std::vector<eng::Object*> goalsBeyondFood(const eng::Object& hole) const;
    bool late(bool want);

    LevelWorld& lw_;
    Timing timing_;
    uint32_t rng_;
    long frame_ = 0;
    bool intent_ = false;
    std::deque<std::pair<long, bool>> pending_; // touches decided, with the frame they land
    bool held_ = false;
    int lastField_ = 0;
    int transfers_ = 0;
    int jumps_ = 0;
    eng::Vec3 last_;
};

} // namespace leveltest
