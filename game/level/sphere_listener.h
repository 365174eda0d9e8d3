#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

class PlayerMove;

// The sphere area around a planet: inside it a held press climbs, outside it hovers. The
// sphere named "Sphere_1" also chimes when the player crosses its edge.
class SphereListener : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<SphereListener>& t);
    bool sEnter = false;
    bool sExit = false;
    bool sIn = false;
    // The player's sphere visibility behaviour ("VisibleManager"); none when the player has
    // none, and then the sphere stays silent.
    eng::Ref<eng::Behaviour> visManager;
    eng::Ref<PlayerMove> playerMove;

    void onStarted() override;
    void onTriggerBegin(eng::Object& other) override;
    void onTriggerStay(eng::Object& other) override;
    void onTriggerEnd(eng::Object& other) override;

  private:
    void Chime();
};

} // namespace game
