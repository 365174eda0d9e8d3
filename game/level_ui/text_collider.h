#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/trigger_box.h"

namespace game {

// One numbered slot of a word level. It knows which card rests in it from the cards' boxes
// that stay inside its own box.
class TextCollider : public eng::Behaviour, public eng::UiTriggerListener {
  public:
    bool hasOcuppied = true;
    int number = 1;
    eng::Ref<eng::Object> Tex;

    static void describe(eng::TypeBuilder<TextCollider>& t);
    void onUiTriggerStay(eng::Object& other) override;
    void onUiTriggerExit(eng::Object& other) override;
};

} // namespace game
