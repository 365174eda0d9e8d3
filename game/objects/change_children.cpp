/*
 * Collects the trigger boxes and the rotate button at start, then each frame derives their state
 * from the object's local height.
 */
#include "game/objects/change_children.h"
#include "engine/assets/fields.h"
#include "engine/world/world.h"
#include "game/shell/fades.h"
#include <cmath>

namespace game {

void ChangeChildren::describe(eng::TypeBuilder<ChangeChildren>& t) {
    t.field("children", &ChangeChildren::children)
        .field("offset", &ChangeChildren::offset)
        .field("rotateSprite", &ChangeChildren::rotateSprite);
}

void ChangeChildren::onStarted() {
    // The list is rebuilt from the hierarchy, so authored entries do not survive the start.
    children.clear();
    for (eng::UiTriggerBox* box : object().getAllInChildren<eng::UiTriggerBox>())
        children.emplace_back(box);
    rotateSprite = object().find("rotateButton");
}

void ChangeChildren::tick() {
    if (children.empty()) return;
    // With the default offset of 0.8, a y of -1 counts as away and 0.5 does not.
    bool away = std::fabs(object().localPosition.y) > offset;
    // Exactly the first two boxes are switched.
    for (size_t i = 0; i < 2 && i < children.size(); ++i)
        if (children[i]) children[i]->setEnabled(away);
    if (!rotateSprite) return;
    // A new one-second fade starts every frame, so the previous one is stopped first to keep them
    // from competing over the same alpha.
    fade.kill();
    fade = FadeObjectAlpha(world(), rotateSprite.get(), away ? 1.0f : 0.0f, 1);
}

} // namespace game
