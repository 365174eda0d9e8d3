#include "game/level_ui/text_collider.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/level_ui/drag_text.h"

namespace game {

void TextCollider::describe(eng::TypeBuilder<TextCollider>& t) {
    t.field("hasOcuppied", &TextCollider::hasOcuppied).field("number", &TextCollider::number);
}

void TextCollider::onUiTriggerStay(eng::Object& other) {
    if (other.tag != DragText::kTag) return;
    auto* card = other.get<DragText>();
    if (!card) return;
    hasOcuppied = true;
    // Told every step while a card rests here: the search is made once per card, as card names
    // are unique in a word level.
    std::string name = DragText::NameOf(card->Tex_num);
    if (Tex && Tex->name == name && Tex->activeInScene()) return;
    Tex = world().findByName(name);
}

void TextCollider::onUiTriggerExit(eng::Object&) {
    hasOcuppied = false;
    Tex.reset();
}

} // namespace game
