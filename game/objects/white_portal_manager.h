#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/world/instance.h"
#include "game/objects/food_transfer_move.h"
#include <memory>
#include <vector>

namespace game {

class Portal;

// One pair of player portals that opens once the first play area's food is all eaten, and
// the food-transfer pairs the travelling food uses (portal_in[k] leads to portal_out[k]).
class WhitePortalManager : public eng::Behaviour, public eng::Instance<WhitePortalManager> {
  public:
    std::vector<eng::Ref<eng::Object>> portal_out;
    std::vector<eng::Ref<eng::Object>> portal_in;
    eng::Ref<Portal> playerPortal_in;
    eng::Ref<Portal> playerPortal_out;
    std::shared_ptr<eng::Template> effectGo;
    eng::Ref<eng::Object> playground1;
    eng::Ref<eng::Object> player;

    bool shown() const { return showPortal; }

    static void describe(eng::TypeBuilder<WhitePortalManager>& t);
    void onCreated() override;
    void onStarted() override;
    void tick() override;

  private:
    void ShowPlayerPortals();
    void SetPlayerPortals(bool on);
    bool showPortal = false;
    WhitePortalPairs pairs;
};

} // namespace game
