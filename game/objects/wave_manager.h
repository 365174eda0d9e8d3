#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include <memory>

namespace game {

// Sends a danger wave out of `trans` (or its own place) every `roundTime` seconds. Non-zero
// scales are written into the shared wave template, so every wave made from it afterwards
// grows to them.
class WaveManager : public eng::Behaviour {
  public:
    static constexpr const char* kWave = "EffectPrefabs/dangeousWave";

    float roundTime = 5;
    eng::Ref<eng::Object> trans;
    float m_maxScale = 0, m_minScale = 0;

    static void describe(eng::TypeBuilder<WaveManager>& t);
    void onCreated() override;
    void tick() override;

  private:
    float timer = 0;
    std::shared_ptr<eng::Template> dangeousWave;
};

} // namespace game
