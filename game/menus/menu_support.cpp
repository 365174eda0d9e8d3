/*
 * Helpers shared by the menus: reading saved progress, reaching a behaviour by its type name,
 * taking a number from an object's name, and the click sound.
 */
#include "game/menus/menu_support.h"
#include "engine/base/registry.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_manager.h"

namespace game {

std::optional<LevelNumber> OpenProgress() {
    const eng::Preferences& prefs = eng::World::current().prefs();
    if (!prefs.hasKey("maxOpenLevel")) return std::nullopt;
    std::string stored = prefs.getString("maxOpenLevel");
    // A stored name counts only if the save knows that level; otherwise the caller gets no
    // progress.
    if (!Save::_instance()->levels.count(stored)) return std::nullopt;
    return ParseLevelName(stored);
}

namespace {
eng::Behaviour* findByName(const std::string& type) {
    eng::Behaviour* found = nullptr;
    eng::World::current().forEachObject([&](eng::Object& o) {
        // After a match the remaining visits return at once, so the first active object with an
        // enabled behaviour of that type wins.
        if (found || !o.activeInScene()) return;
        for (auto& b : o.behaviours())
            if (b->typeName() == type && b->enabled()) {
                found = b.get();
                return;
            }
    });
    return found;
}
} // namespace

bool CallByName(const std::string& type, const std::string& method) {
    eng::Behaviour* b = findByName(type);
    if (!b) return false;
    // Only methods registered with the type can be called; an unknown name returns false, as a
    // missing behaviour does.
    auto it = b->type().methods.find(method);
    if (it == b->type().methods.end()) return false;
    it->second(*b);
    return true;
}

bool ExistsByName(const std::string& type) {
    return findByName(type) != nullptr;
}

std::optional<int> NumberAfterDash(const std::string& name) {
    // The last dash counts: "Planet-2-5" gives 5.
    auto dash = name.rfind('-');
    if (dash == std::string::npos) return std::nullopt;
    return ParseNumber(std::string_view(name).substr(dash + 1));
}

void Click() {
    AudioManager::_instance()->PlayClick();
}

void setActive(eng::Object* o, bool on) {
    if (o) o->setActive(on);
}

} // namespace game
