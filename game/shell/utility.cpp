#include "game/shell/utility.h"
#include "engine/core/world.h"
#include "game/shell/main_container.h"

namespace game {

eng::Task Utility::InactivePanel(eng::Object* canvas, float waitTime) {
    eng::Ref<eng::Object> panel(canvas);
    co_await eng::seconds(waitTime);
    if (panel) panel->setActive(false);
}

eng::Object* Utility::InitFadeObj(eng::Object* transform) {
    return eng::World::current().instantiate(std::string(MainContainer::PrefabFolder) + "FadePanel",
                                             transform);
}

std::optional<std::string> Utility::loadText(const std::string& textFileName) {
    if (!eng::World::exists()) return std::nullopt;
    eng::World& world = eng::World::current();
    auto asset = world.assets().load<eng::TextAsset>(MainContainer::ExcelDataFolder + textFileName);
    if (asset) return asset->text;
    world.log().line("error in loadText file: " + textFileName);
    return std::nullopt;
}

} // namespace game
