/*
 * Prepares a hidden text and an invisible highlight at creation, then reveals both when the button
 * is pressed.
 */
#include "game/menus/click_science.h"
#include "engine/base/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/menus/menu_support.h"
#include "game/shell/utility.h"

namespace game {

void ClickScience::onCreated() {
    // Only direct children are searched, and the first one with a Text wins.
    for (auto& child : object().children())
        if (auto* label = child->get<eng::Text>()) {
            textTrans = label;
            break;
        }
    if (textTrans) {
        eng::Object& o = textTrans->object();
        // The fade works on a CanvasGroup, so a label authored without one gets it here.
        textCanvas =
            o.get<eng::CanvasGroup>() ? o.get<eng::CanvasGroup>() : o.add<eng::CanvasGroup>();
        Utility::DisableCanvas(textCanvas.get());
    }
    if (auto* button = object().get<eng::Button>())
        button->onClick.addListener(this, [this] { ShowTextBox(); });
    selectedImage = object().get<eng::Image>();
    // Zero alpha hides the highlight while its object stays active.
    if (selectedImage) selectedImage->color = {1, 1, 1, 0};
}

void ClickScience::ShowTextBox() {
    Click();
    if (selectedImage) selectedImage->color = {1, 1, 1, 1};
    Utility::ShowCanvas(textCanvas.get(), 0.5f);
}

} // namespace game
