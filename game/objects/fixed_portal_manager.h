#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <memory>
#include <vector>

namespace game {

class Portal;

// Portals in fixed pairs: 0 leads to 1, 2 to 3, and from 4 on each index to the next one.
class FixedPortalManager : public eng::Behaviour {
  public:
    std::vector<eng::Ref<Portal>> portals;
    eng::Ref<eng::Object> player;
    std::shared_ptr<eng::Template> effectGo;

    static void describe(eng::TypeBuilder<FixedPortalManager>& t);
    void InPortal(int index);
    void onStarted() override;
    void tick() override;
};

} // namespace game
