/*
 * Walks a word level's objects and collects a line of text for each mismatch instead of stopping
 * at the first, so an empty result means nothing was found. Slots are read first into a map by
 * number, and the size of that map is what the cards, their slot references and the dictionary's
 * sentence are then measured against. The SortManager is used without a null test, so the level
 * must have passed IsWordLevel before it is checked.
 */
#include "tools/validate_levels/word_level_check.h"
#include "engine/anim/timeline_player.h"
#include "engine/base/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"
#include "game/level_ui/drag_text.h"
#include "game/level_ui/sort_manager.h"
#include "game/level_ui/text_collider.h"
#include "game/level_ui/text_level_ui_manager.h"
#include "game/shell/level_name.h"
#include "game/text_audio/dic_string_mgr.h"
#include <map>
#include <set>

namespace levelcheck {

namespace {
constexpr int kMaxSlots = 6;

std::string where(const eng::Object& o) {
    return "\"" + o.path() + "\"";
}

// How many "sort_<chapter>_<n>" keys the dictionary has, counting from 1.
int sentenceKeys(const std::string& chapter) {
    // Stops at the first gap: with keys 1, 2 and 4 the result is 2.
    int n = 0;
    while (game::DicStringMgr::getDicString("sort_" + chapter + "_" + std::to_string(n + 1)))
        ++n;
    return n;
}
} // namespace

bool IsWordLevel(const eng::Object& level) {
    return level.getInChildren<game::SortManager>(true) != nullptr;
}

std::vector<std::string> CheckWordLevel(const std::string& name, eng::Object& level) {
    std::vector<std::string> problems;
    auto problem = [&](std::string p) { problems.push_back(std::move(p)); };

    auto* sort = level.getInChildren<game::SortManager>(true);
    auto* ui = level.getInChildren<game::TextLevelUIManager>(true);
    // Compares addresses, so the two components must sit on the very same object, not merely on
    // equal ones.
    if (!ui || &ui->object() != &sort->object())
        problem("SortManager and TextLevelUIManager are not on the same object");
    if (!sort->TextsGo) problem("SortManager has no TextsGo");
    if (!sort->winAnim) problem("SortManager has no win animation");
    // Without the manager there is nothing to search from, and its absence has been reported
    // already.
    if (ui) {
        for (const char* path :
             {"B_GameWinPanel", "B_GameWinPanel/newDairy", "B_GameWinPanel/newDairy/red",
              "B_GameWinPanel/NextButton", "timelineCanvas"})
            if (!ui->object().find(path))
                problem(std::string("no \"") + path + "\" under the menus");
        if (!ui->pausePanel) problem("TextLevelUIManager has no pause panel");
        if (name == "Level_8_4" && !ui->finalPlayable)
            problem("the last word level has no closing timeline (finalPlayable)");
    }

    std::map<int, game::TextCollider*> slots;
    for (auto* slot : level.getAllInChildren<game::TextCollider>(true)) {
        eng::Object& o = slot->object();
        if (o.tag != game::DragText::kSlotTag)
            problem("slot " + where(o) + " is not tagged \"ColText\"");
        if (!o.get<eng::UiTriggerBox>()) problem("slot " + where(o) + " has no trigger box");
        // A number out of range or already taken adds no map entry, so it does not count towards n
        // below.
        if (slot->number < 1 || slot->number > kMaxSlots)
            problem("slot " + where(o) + " has number " + std::to_string(slot->number));
        else if (!slots.emplace(slot->number, slot).second)
            problem("two slots have number " + std::to_string(slot->number));
    }
    int n = static_cast<int>(slots.size());
    // Since n is the count of distinct numbers, a gap always shows up as a missing k. Slots 1, 2
    // and 4 give n = 3, and 3 is not found.
    for (int k = 1; k <= n; ++k)
        if (!slots.count(k)) problem("slots are not numbered 1 to " + std::to_string(n));

    auto cards = level.getAllInChildren<game::DragText>(true);
    if (static_cast<int>(cards.size()) != n)
        problem(std::to_string(cards.size()) + " cards for " + std::to_string(n) + " slots");
    // The cards' right slots and starting slots, gathered separately: a failed insert means an
    // earlier card has claimed that number.
    std::set<int> numbers, starts;
    // Starts false for a level with no cards, which would otherwise count as solved because no
    // card is out of place.
    bool solved = !cards.empty();
    for (auto* card : cards) {
        eng::Object& o = card->object();
        if (o.tag != game::DragText::kTag)
            problem("card " + where(o) + " is not tagged \"SortText\"");
        if (o.name != game::DragText::NameOf(card->Tex_num))
            problem("card " + where(o) + " is not named \"" +
                    game::DragText::NameOf(card->Tex_num) + "\"");
        if (!o.get<eng::UiTriggerBox>()) problem("card " + where(o) + " has no trigger box");
        if (!o.get<eng::Button>()) problem("card " + where(o) + " has no button");
        if (!o.getInChildren<eng::Text>(true)) problem("card " + where(o) + " has no label");
        if (!numbers.insert(card->Tex_num).second)
            problem("two cards belong in slot " + std::to_string(card->Tex_num));
        if (!starts.insert(card->FixedColNumber).second)
            problem("two cards start in slot " + std::to_string(card->FixedColNumber));
        if (!slots.count(card->Tex_num))
            problem("card " + where(o) + " belongs in a slot that does not exist");
        if (!slots.count(card->FixedColNumber))
            problem("card " + where(o) + " starts in a slot that does not exist");
        // One card away from its own slot is enough to make the start unsolved.
        if (card->Tex_num != card->FixedColNumber) solved = false;
        for (int k = 1; k <= n; ++k) {
            eng::RectTransform* pos = card->Num2Col(k);
            auto it = slots.find(k);
            // A missing slot was reported once above; skipping it here avoids repeating that for
            // each card.
            if (it == slots.end()) continue;
            // The card must point at the same object that carries number k, so a reference to a
            // different slot fails just as a null one does.
            if (!pos || &pos->object() != &it->second->object())
                problem("card " + where(o) + ": Pos_" + std::to_string(k) + " is not slot " +
                        std::to_string(k));
        }
    }
    if (solved) problem("the sentence starts in order: the level is won in its first frame");

    // A name with fewer than two parts leaves the chapter empty, and the keys are then looked up
    // as "sort__1" and so on.
    auto parts = game::SplitName(name);
    std::string chapter = parts.size() > 1 ? parts[1] : "";
    int keys = sentenceKeys(chapter);
    // Differs both when the sentence is longer than the row of slots and when it is shorter.
    if (keys != n)
        problem("the sentence of chapter " + chapter + " has " + std::to_string(keys) +
                " keys (\"sort_" + chapter + "_1\"...) for " + std::to_string(n) + " slots");
    return problems;
}

} // namespace levelcheck
