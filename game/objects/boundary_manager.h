#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"

namespace game {

class SetBoundary;

// Gives the player the boundary's phases, with the danger and safe animations found below
// this object at "boudary_sprite/bondary_danger" and "boudary_sprite/bondary_safe".
class BoundaryManager : public eng::Behaviour {
  public:
    eng::Ref<eng::Object> m_player;
    eng::Ref<eng::Object> dangerPlay, safePlay;
    eng::Ref<SetBoundary> setBoundary;

    void onCreated() override;
};

} // namespace game
