/*
 * Switches panels on and off, fades canvas groups through the world's tweener, and loads text and
 * overlay assets. Showing a panel sets its flags at once and leaves only the alpha to the tween,
 * while hiding sets everything directly. The functions are static and keep no state between calls.
 */
#include "game/shell/utility.h"
#include "engine/anim/tweener.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "game/shell/main_container.h"

namespace game {

void Utility::ShowCanvas(eng::CanvasGroup* canvas, float showTime) {
    if (!canvas) return;
    canvas->object().setActive(true);
    // Input is accepted from the start of the fade, not from its end.
    canvas->interactable = true;
    canvas->blocksRaycasts = true;
    FadeAlpha(canvas, 1, showTime);
}

void Utility::FadeAlpha(eng::CanvasGroup* canvas, float alpha, float time) {
    if (!canvas) return;
    canvas->world().tweens().to(
        canvas, [](eng::CanvasGroup& g) { return g.alpha; },
        [](eng::CanvasGroup& g, float a) { g.alpha = a; }, alpha, time);
}

void Utility::DisableCanvas(eng::CanvasGroup* canvas) {
    if (!canvas) return;
    canvas->alpha = 0;
    canvas->interactable = false;
    canvas->blocksRaycasts = false;
    canvas->object().setActive(false);
}

eng::Task Utility::InactivePanel(eng::Object* canvas, float waitTime) {
    // The panel may be destroyed during the wait, so a Ref is held across it and tested afterwards
    // instead of the raw pointer.
    eng::Ref<eng::Object> panel(canvas);
    co_await eng::seconds(waitTime);
    if (panel) panel->setActive(false);
}

eng::Object* Utility::InitFadeObj(eng::Object* transform) {
    return eng::World::current().instantiate(std::string(MainContainer::PrefabFolder) + "FadePanel",
                                             transform);
}

std::optional<std::string> Utility::loadText(const std::string& textFileName) {
    // Without a world there is neither an asset store nor a log, so this case returns nothing and
    // reports nothing.
    if (!eng::World::exists()) return std::nullopt;
    eng::World& world = eng::World::current();
    auto asset = world.assets().load<eng::TextAsset>(MainContainer::ExcelDataFolder + textFileName);
    if (asset) return asset->text;
    world.log().line("error in loadText file: " + textFileName);
    return std::nullopt;
}

} // namespace game
