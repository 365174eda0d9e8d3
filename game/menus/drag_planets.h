#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include <cstdint>
#include <vector>

namespace game {

// A row of planets under its object, dragged sideways by the pointer anywhere on the screen;
// after a release the row snaps once to the planet nearest the choosing point.
class DragPlanets : public eng::Behaviour {
  public:
    eng::Vec2 first;
    eng::Vec2 second;
    float dragSpeed = 10;
    float backSpeed = 1;
    std::vector<eng::Ref<eng::Object>> planets;
    eng::Ref<eng::Object> ChoosePos; // authored
    bool isChoosing = false;
    eng::Vec3 MouseUpParentPos;
    bool hasRecordPos = false;
    float minDistance = 100000;
    int32_t minIndex = 1;

    static void describe(eng::TypeBuilder<DragPlanets>& t);

    void onStarted() override;
    void tick() override;

  private:
    void drag(eng::Vec2 pointer);
    void snap();
    bool held_ = false; // a move counts as a drag only between a press and its release
};

} // namespace game
