#pragma once
// A pilot for the chapter levels: it plays only by pressing and letting go at the middle of
// the screen, and reads the level to decide. Around its hole it goes for the next piece of
// light ahead, keeping clear of stones; with none left it heads for what opens the way on
// (a hidden-light trigger, a portal entrance), and failing that holds at the sphere's edge
// until a neighbouring field takes it over.
#include "level_fixture.h"
#include <vector>

namespace game {
class PlayerMove;
}

namespace leveltest {

class ChapterPilot {
  public:
    explicit ChapterPilot(LevelWorld& lw) : lw_(lw) {}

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

    LevelWorld& lw_;
    bool held_ = false;
    int lastField_ = 0;
    int transfers_ = 0;
    int jumps_ = 0;
    eng::Vec3 last_;
};

} // namespace leveltest
