/*
 * Checks a canvas's menu against the kind of its level and collects one sentence per broken rule,
 * carrying on after a failure so that one run lists them all. The kind comes from the chapter in
 * the level's name and decides which controller must be enabled. That controller supplies the
 * pause panel, while the labels and the other panels are looked up by path under the canvas. Each
 * panel's button ids are then compared with a fixed table.
 */
#include "tools/validate_levels/level_menu_checks.h"
#include "engine/base/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/level_ui/button_id.h"
#include "game/level_ui/collect_ui_manager.h"
#include "game/level_ui/help_ui_manager.h"
#include "game/shell/level_name.h"
#include <algorithm>
#include <set>

namespace levelcheck {

namespace {

// The ids each panel's buttons must cover, and the only ids a level menu answers.
struct PanelIds {
    const char* panel;
    std::set<std::string> ids;
};
const PanelIds kPanels[] = {{"PauseButton", {"Pause"}},
                            {"PausePanel", {"Resume", "Restart", "Quit"}},
                            {"GameWinPanel", {"Next", "Restart", "Quit"}},
                            {"GameOverPanel", {"Restart", "Quit"}}};
const std::set<std::string> kKnownIds = {"Pause", "Resume", "Restart", "Next", "Quit"};

// A disabled component counts as absent, which lets a help level keep the shared canvas's
// CollectUIManager as long as it is switched off.
template <class T> T* enabledOn(eng::Object& o) {
    T* b = o.get<T>();
    return b && b->enabled() ? b : nullptr;
}

} // namespace

std::vector<std::string> CheckLevelMenu(eng::Object& canvas, const std::string& levelName) {
    std::vector<std::string> problems;
    auto fail = [&](const std::string& what) { problems.push_back("the Canvas " + what); };

    auto* help = enabledOn<game::HelpUIManager>(canvas);
    auto* collect = enabledOn<game::CollectUIManager>(canvas);
    auto number = game::ParseLevelName(levelName);
    // A name that can't be parsed has no chapter and is held to the rules of a collect level.
    bool helpLevel = number && number->chapter == 0;
    if (help && collect) fail("runs both a HelpUIManager and a CollectUIManager");
    if (helpLevel && !help) fail("of a help level runs no HelpUIManager");
    if (!helpLevel && !collect) fail("of a collect level runs no CollectUIManager");
    eng::Object* pausePanel = help      ? help->pausePanel.get()
                              : collect ? collect->pausePanel.get()
                                        : nullptr;
    // With no controller running this stays quiet, since the missing controller is already
    // reported above.
    if ((help || collect) && !(pausePanel && pausePanel->get<eng::CanvasGroup>()))
        fail("level menu has no pause panel with a CanvasGroup");

    for (const char* label : {"BeginText/chapter", "BeginText/titleOrder"}) {
        eng::Object* o = canvas.find(label);
        if (!o || !o->get<eng::Text>()) fail(std::string("has no label \"") + label + "\"");
    }
    // A missing panel passes here and is reported in the loop below.
    for (const char* panel : {"PausePanel", "GameWinPanel", "GameOverPanel"})
        if (eng::Object* p = canvas.find(panel); p && p->activeSelf())
            fail(std::string("shows \"") + panel + "\" before the level starts");

    for (const PanelIds& expect : kPanels) {
        eng::Object* panel = canvas.find(expect.panel);
        if (!panel) {
            fail(std::string("has no \"") + expect.panel + "\"");
            continue;
        }
        std::set<std::string> found;
        // The panels start hidden, so inactive objects must be searched too.
        for (game::ButtonId* tag : panel->getAllInChildren<game::ButtonId>(true)) {
            if (!tag->object().get<eng::Button>())
                fail("has the id \"" + tag->id + "\" on \"" + tag->object().path() +
                     "\", which is no button");
            if (!kKnownIds.count(tag->id))
                fail("has a button \"" + tag->object().path() + "\" with the unknown id \"" +
                     tag->id + "\"");
            // Recorded even when a complaint was made above. "Nxt" in place of "Next" therefore
            // gives two problems: an unknown id and a missing "Next".
            found.insert(tag->id);
        }
        for (const std::string& id : expect.ids)
            if (!found.count(id))
                fail(std::string("has no \"") + id + "\" button on \"" + expect.panel + "\"");
    }
    return problems;
}

} // namespace levelcheck
