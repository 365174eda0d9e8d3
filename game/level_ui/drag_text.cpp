/*
 * Moves a word card between numbered slots. While dragged, a card claims each slot it enters and
 * pushes the card there into the slot it held before; release snaps it to the last claim. IsFixed
 * separates the two roles: a dragged card claims slots, a resting one only records the slot it was
 * pushed into.
 */
#include "game/level_ui/drag_text.h"
#include "engine/assets/fields.h"
#include "engine/base/random.h"
#include "engine/world/world.h"
#include "game/level_ui/text_collider.h"
#include "game/text_audio/audio_manager.h"

namespace game {

void DragText::describe(eng::TypeBuilder<DragText>& t) {
    t.field("CanDrag", &DragText::CanDrag)
        .field("IsFixed", &DragText::IsFixed)
        .field("offset", &DragText::offset)
        .field("Tex_num", &DragText::Tex_num)
        .field("Pos_1", &DragText::Pos_1)
        .field("Pos_2", &DragText::Pos_2)
        .field("Pos_3", &DragText::Pos_3)
        .field("Pos_4", &DragText::Pos_4)
        .field("Pos_5", &DragText::Pos_5)
        .field("Pos_6", &DragText::Pos_6)
        .field("FixedColNumber", &DragText::FixedColNumber)
        .field("SetColNumber", &DragText::SetColNumber);
}

eng::RectTransform* DragText::Num2Col(int num) const {
    switch (num) {
    case 2:
        return Pos_2.get();
    case 3:
        return Pos_3.get();
    case 4:
        return Pos_4.get();
    case 5:
        return Pos_5.get();
    case 6:
        return Pos_6.get();
    default:
        return Pos_1.get();
    }
}

void DragText::onStarted() {
    my_rect = object().get<eng::RectTransform>();
}

void DragText::placeAt(int num) {
    eng::RectTransform* slot = Num2Col(num);
    // A card whose slot is missing stays where it is rather than leave the screen.
    if (slot) object().setPosition(slot->object().position());
}

void DragText::follow(eng::Vec2 screen) {
    if (!my_rect) return;
    // A screen point that does not map onto the card's rectangle leaves the card where it is.
    auto p = eng::screenPointToWorldPointInRectangle(*my_rect, screen);
    if (p) object().setPosition(*p + offset);
}

void DragText::onBeginDrag(const eng::PointerEventData& e) {
    if (!CanDrag) return;
    IsFixed = false;
    follow(e.position);
}

void DragText::onDrag(const eng::PointerEventData& e) {
    if (!CanDrag) return;
    follow(e.position);
}

void DragText::onEndDrag(const eng::PointerEventData&) {
    if (!CanDrag) return;
    IsFixed = true;
    placeAt(FixedColNumber);
    AudioManager* audio = AudioManager::_instance();
    // Tex_num is the card's right slot, so a correct drop gets one of the numbered sounds and a
    // wrong one the plain drop sound.
    if (Tex_num == FixedColNumber)
        audio->PlayEffect("text" + std::to_string(world().random().range(1, 6)));
    else
        audio->PlayEffect("DragText");
}

void DragText::ForcedChangePos(int num) {
    if (num == FixedColNumber) return;
    // Only the position changes here; FixedColNumber follows when the card's trigger meets the new
    // slot.
    placeAt(num);
}

void DragText::onUiTriggerEnter(eng::Object& other) {
    bool isSlot = other.tag == kSlotTag;
    auto* slot = isSlot ? other.get<TextCollider>() : nullptr;
    if (IsFixed) {
        // A pushed card learns its new place here.
        if (slot) FixedColNumber = slot->number;
        return;
    }
    if (!slot) return;
    DragText* occupant = nullptr;
    if (eng::RectTransform* target = Num2Col(slot->number)) {
        auto* there = target->object().get<TextCollider>();
        // The slot, not the card, knows who lies in it; an empty slot gives no occupant and is
        // simply claimed.
        if (there && there->Tex) occupant = there->Tex->get<DragText>();
    }
    // A card locked in its place (a hint) keeps its slot; the dragged card passes over it.
    if (occupant && occupant != this && !occupant->CanDrag) return;
    SetColNumber = slot->number;
    // The old number must still be in place for this and the next step. Dragging from slot 2 into
    // slot 5 sends the card in 5 to slot 2, switches slot 2's trigger box on, and only then makes
    // 5 the dragged card's own.
    if (occupant) occupant->ForcedChangePos(FixedColNumber);
    if (eng::RectTransform* former = Num2Col(FixedColNumber))
        if (auto* box = former->object().get<eng::UiTriggerBox>()) box->setEnabled(true);
    FixedColNumber = slot->number;
}

} // namespace game
