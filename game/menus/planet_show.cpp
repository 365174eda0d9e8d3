/*
 * Shows which planets can be chosen by colour, lock icon and button state. The planets are
 * collected once at creation, and SetPlanetsLock can be run again whenever the progress may have
 * changed, because it locks them all before it unlocks the reached ones.
 */
#include "game/menus/planet_show.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/menus/planet_button.h"

namespace game {

void PlanetShow::describe(eng::TypeBuilder<PlanetShow>& t) {
    t.field("planetContent", &PlanetShow::planetContent)
        .method("SetPlanetsLock", &PlanetShow::SetPlanetsLock);
}

void PlanetShow::onCreated() {
    if (!planetContent) return;
    // Pages the menu has not shown yet are inactive; their planets count all the same.
    planetButtons.clear();
    for (PlanetButton* b : planetContent->getAllInChildren<PlanetButton>(true))
        planetButtons.emplace_back(b);
    SetPlanetsLock();
}

void PlanetShow::SetPlanetsLock() {
    for (size_t i = 0; i < planetButtons.size(); ++i)
        LockPlanet(i);
    auto open = OpenProgress();
    if (!open) {
        // Without progress the first planet in the collected order opens, whatever its name says.
        UnlockPlanet(0);
        return;
    }
    mostSaveLevel = world().prefs().getString("maxOpenLevel");
    mostSaveStrs = SplitName(mostSaveLevel);
    mostNum = open->chapter;
    for (size_t i = 0; i < planetButtons.size(); ++i)
        if (auto& b = planetButtons[i]) {
            auto number = NumberAfterDash(b->object().name);
            // Here the number in the name decides, not the position in the list: with chapter 2
            // reached, planets numbered 0, 1 and 2 open. A planet without a number stays locked.
            if (number && *number <= mostNum) UnlockPlanet(i);
        }
}

// Black tint, visible lock icon and a dead button go together; UnlockPlanet reverses these three.
// An index out of range or an empty reference is ignored.
void PlanetShow::LockPlanet(size_t index) {
    if (index >= planetButtons.size() || !planetButtons[index]) return;
    eng::Object& o = planetButtons[index]->object();
    o.setActive(true);
    if (auto* image = o.get<eng::Image>()) image->color = {0, 0, 0, 1};
    if (eng::Object* lock = o.find("lock")) lock->setActive(true);
    if (auto* button = o.get<eng::Button>()) button->interactable = false;
}

void PlanetShow::UnlockPlanet(size_t index) {
    if (index >= planetButtons.size() || !planetButtons[index]) return;
    eng::Object& o = planetButtons[index]->object();
    if (auto* image = o.get<eng::Image>()) image->color = {1, 1, 1, 1};
    if (auto* button = o.get<eng::Button>()) button->interactable = true;
    if (eng::Object* lock = o.find("lock")) lock->setActive(false);
}

} // namespace game
