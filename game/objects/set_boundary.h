#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace eng {
class TimelinePlayer;
}

namespace game {

class PlayerMove;

// Put on the player by the BoundaryManager: the level's boundary is there for `dangerTime`
// seconds of play, gone for `safeTime`, and so on; entering it while it is there costs a life,
// once until the player leaves it again.
class SetBoundary : public eng::Behaviour {
  public:
    float dangerTime = 5;
    float safeTime = 5;
    eng::Ref<eng::TimelinePlayer> dangerPlay, safePlay;
    eng::Ref<PlayerMove> m_player;

    bool IsDanger() const { return isDanger; }
    float PhaseTime() const { return time2; }

    static void describe(eng::TypeBuilder<SetBoundary>& t);
    void onCreated() override;
    void tick() override;
    void onTriggerBegin(eng::Object& other) override;
    void onTriggerEnd(eng::Object& other) override;

  private:
    eng::Ref<eng::Object> boundary;
    float time2 = 0;
    bool isDanger = true;
};

} // namespace game
