/*
 * Writes the dictionary text and current font into the label on the same object, on enabling or on
 * request; without a label it does nothing.
 */
#include "game/text_audio/dic_text.h"
#include "engine/assets/fields.h"
#include "engine/base/object.h"
#include "engine/ui/text.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

void DicText::describe(eng::TypeBuilder<DicText>& t) {
    t.field("key", &DicText::key);
}

void DicText::onEnabled() {
    Refresh();
}

void DicText::Refresh() {
    auto* label = object().get<eng::Text>();
    if (!label) return;
    label->text = DicStringMgr::getText(key);
    // The font is copied at this moment, so after a language change FontManager must choose its
    // font before labels are refreshed.
    label->font = FontManager::_instance()->curFont;
}

} // namespace game
