/*
 * Runs the menu check on the real shared canvas template rather than on a stand-alone imitation,
 * so a change to that template can fail these tests too. Each case splices a small JSON override
 * into the template's include, builds the canvas in a fresh world and looks at the messages that
 * come back. One test proves both kinds of level pass, the other that each breakage is named.
 */
#include "engine/assets/template_reader.h"
#include "engine/world/world.h"
#include "game/game.h"
#include "game/game_types.h"
#include "tools/validate_levels/level_menu_checks.h"
#include <gtest/gtest.h>

namespace {

// The shared level canvas with `more` added to its include (an override, extra components),
// checked as the canvas of `level`.
std::vector<std::string> CanvasProblems(const std::string& level, const std::string& more = "") {
    game::registerGameTypes();
    game::defineLayers();
    eng::WorldConfig config;
    config.assetRoot = GD_ASSET_DIR;
    config.echoLog = false;
    eng::World world(config);
    eng::TemplateReader reader(world.assets());
    eng::Template t;
    t.path = "Canvas";
    // `more` lands between the include and the closing brace, so it must be empty or start with a
    // comma.
    t.root =
        reader.build(nlohmann::json::parse(R"({"include": "Templates/LevelCanvas")" + more + "}"),
                     "Canvas", "Canvas");
    eng::Object* canvas = world.instantiate(t);
    return levelcheck::CheckLevelMenu(*canvas, level);
}

bool Named(const std::vector<std::string>& problems, const std::string& message) {
    for (const std::string& p : problems)
        if (p.find(message) != std::string::npos) return true;
    return false;
}

// Both halves are needed: adding the help controller without disabling the collect one is the
// "runs both" case below.
const char* kHelp = R"(, "components": [{"type": "HelpUIManager", "pausePanel": "PausePanel"}],
    "set": {"": {"CollectUIManager": {"enabled": false}}})";

TEST(LevelMenuChecks, TheSharedCanvasServesCollectLevelsAndHelpLevelsWithTheirOverride) {
    auto collect = CanvasProblems("Level_4_2");
    // front() is evaluated only when the expectation fails, so never on an empty list.
    EXPECT_TRUE(collect.empty()) << collect.front();
    auto help = CanvasProblems("Level_0_2", kHelp);
    EXPECT_TRUE(help.empty()) << help.front();
}

// Renaming "Next" to "Quit" uses a known id, so only the missing "Next" can give it away.
TEST(LevelMenuChecks, EachBrokenMenuIsNamed) {
    struct Case {
        const char* level;
        std::string more;
        const char* message;
    } cases[] = {
        {"Level_0_1", "", "of a help level runs no HelpUIManager"},
        {"Level_2_1", kHelp, "of a collect level runs no CollectUIManager"},
        {"Level_2_1", R"(, "components": [{"type": "HelpUIManager", "pausePanel": "PausePanel"}])",
         "runs both"},
        {"Level_2_1", R"(, "set": {"": {"CollectUIManager": {"pausePanel": null}}})",
         "no pause panel"},
        {"Level_2_1", R"(, "set": {"GameWinPanel/NextButton": {"ButtonId": {"id": "Nxt"}}})",
         "unknown id \"Nxt\""},
        {"Level_2_1", R"(, "set": {"GameWinPanel/NextButton": {"ButtonId": {"id": "Quit"}}})",
         "no \"Next\" button on \"GameWinPanel\""},
        {"Level_2_1", R"(, "set": {"GameOverPanel": {"active": true}})",
         "shows \"GameOverPanel\" before the level starts"},
        {"Level_2_1", R"(, "set": {"BeginText/titleOrder": {"name": "title"}})",
         "no label \"BeginText/titleOrder\""},
    };
    // Other problems may accompany the expected one.
    for (const Case& c : cases) {
        auto problems = CanvasProblems(c.level, c.more);
        EXPECT_TRUE(Named(problems, c.message))
            << c.message << ": " << (problems.empty() ? "no problem found" : problems[0]);
    }
}

} // namespace
