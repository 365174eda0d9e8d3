#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <string>
#include <vector>

namespace game {

class PlanetButton;

// The locks of the select screen's planets, from "maxOpenLevel". On the menu root beside the
// menu controller.
class PlanetShow : public eng::Behaviour {
  public:
    eng::Ref<eng::Object> planetContent; // authored
    std::vector<eng::Ref<PlanetButton>> planetButtons;
    std::string mostSaveLevel;
    std::vector<std::string> mostSaveStrs;
    int32_t mostNum = 0;

    static void describe(eng::TypeBuilder<PlanetShow>& t);
    void SetPlanetsLock();
    void LockPlanet(size_t index);
    void UnlockPlanet(size_t index);

    void onCreated() override;
};

} // namespace game
