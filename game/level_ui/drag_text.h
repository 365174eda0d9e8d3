#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/trigger_box.h"
#include <string>

namespace game {

// One word card of a word level. It follows the pointer while dragged, and on release drops
// into the slot it entered last; a card it passes over is pushed back into the slot the
// dragged card came from.
class DragText : public eng::Behaviour,
                 public eng::BeginDragHandler,
                 public eng::DragHandler,
                 public eng::EndDragHandler,
                 public eng::UiTriggerListener {
  public:
    static constexpr const char* kTag = "SortText";
    static constexpr const char* kSlotTag = "ColText";

    bool CanDrag = true;
    bool IsFixed = true;
    eng::Vec3 offset;
    int Tex_num = 1;
    eng::Ref<eng::RectTransform> Pos_1, Pos_2, Pos_3, Pos_4, Pos_5, Pos_6;
    int FixedColNumber = 1;
    int SetColNumber = 0;
    eng::Ref<eng::RectTransform> my_rect;

    static void describe(eng::TypeBuilder<DragText>& t);
    // The card that belongs in slot n is named "Tex_" + n.
    static std::string NameOf(int texNum) { return "Tex_" + std::to_string(texNum); }

    // The slot of a number; numbers outside 2 to 6 give slot 1.
    eng::RectTransform* Num2Col(int num) const;
    void ForcedChangePos(int num);

    void onStarted() override;
    void onBeginDrag(const eng::PointerEventData& e) override;
    void onDrag(const eng::PointerEventData& e) override;
    void onEndDrag(const eng::PointerEventData& e) override;
    void onUiTriggerEnter(eng::Object& other) override;

  private:
    void placeAt(int num);
    void follow(eng::Vec2 screen);
};

} // namespace game
