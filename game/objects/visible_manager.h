#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <vector>

namespace game {

class SphereListener;

// On the player: the sphere it is in shows at full strength with its children, the one it
// came from dims. Listeners are in the order the player passes them, outermost first.
class VisibleManager : public eng::Behaviour {
  public:
    std::vector<eng::Ref<SphereListener>> sphereListeners;

    static void describe(eng::TypeBuilder<VisibleManager>& t);
    void InitColor(eng::Object& go);
    void SetChildren(eng::Object& go, bool isActive);
    void SphereAppear(eng::Object& go);
    void SphereDisappear(eng::Object& go);

    void onStarted() override;
    void tick() override;
};

} // namespace game
