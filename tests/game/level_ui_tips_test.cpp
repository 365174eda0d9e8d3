// The first-time tips of the main scene: each opens on the first meeting, freezes the game,
// closes by its button or the back key, and is remembered by the save, also across runs.
#include "../engine/io_temp_dir.h"
#include "dictionary_file.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level/player_collider.h"
#include "game/level/player_move.h"
#include "game/level_ui/help_tip_manager.h"
#include "game/level_ui/help_ui_manager.h"
#include "game/text_audio/font_manager.h"
#include "level_fixture.h"
#include <gtest/gtest.h>
#include <stdexcept>

using game::GameManager;
using game::HelpTipManager;

namespace {

// Two pieces of light; the player is put onto the first once the countdown is over.
constexpr const char* kNearFood = R"(,
  {"include": "Templates/Food", "name": "Food_1", "position": [0, 2]},
  {"include": "Templates/Food", "name": "Food_2", "position": [0, -2.4]})";

// A level where only the white tip is unseen, played until its first light is eaten.
void eatTheFirstLight(leveltest::LevelWorld& lw) {
    // The other tips are marked as seen so that none of them can stop the game before the light is
    // reached. getWhite is left as the caller stored it, which is what the tests using this vary.
    for (const char* key : {"getBarrier", "getBlue", "getBlackHole"})
        lw.world().prefs().setInt(key, 1);
    lw.spawn(leveltest::miniLevel("Level_9_9", kNearFood), "Level_9_9");
    lw.pastCountdown();
    // The player is moved after the countdown because contacts before the start do nothing.
    // Physics then delivers the touch within the next few frames.
    GameManager::_instance()->m_player->object().setPosition({0, 2, 0});
    lw.step(3);
}

// type serves twice: it is the key given to the hook and also the name under which the save
// remembers the tip.
struct TipCase {
    const char* type;
    const char* panel;
    const char* closeId;
    HelpTipManager::TipState state;
};
constexpr TipCase kTips[] = {
    {"getWhite", "GetWhitePanel", "closeGetWhite", HelpTipManager::TipState::White},
    {"getBarrier", "GetBarrierPanel", "closeGetBarrier", HelpTipManager::TipState::Barrier},
    {"getBlue", "GetBluePanel", "closeGetBlue", HelpTipManager::TipState::Blue},
    {"getBlackHole", "GetBlackHolePanel", "closeGetBlackHole", HelpTipManager::TipState::BlackHole},
    {"getClock", "GetClockPanel", "closeGetClock", HelpTipManager::TipState::Clock},
    {"getPortal", "GetPortalPanel", "closeGetPortal", HelpTipManager::TipState::Portal},
    {"getSphere", "GetSpherePanel", "closeGetSphere", HelpTipManager::TipState::Sphere},
    {"getWave", "GetWavePanel", "closeGetWave", HelpTipManager::TipState::Wave},
};

// Through the hook the contact rules use.
void LevelHooksShow(const std::string& type) {
    // Calling an empty std::function throws, so a world with its tip manager has to exist before
    // this is used.
    game::LevelHooks::ShowTipPanel(type);
}

struct TipTest : ::testing::TestWithParam<TipCase> {
    leveltest::LevelWorld lw;
    HelpTipManager& tips() { return *HelpTipManager::_instance(); }
    // Null means that the panel is hidden, since the world's lookup doesn't return hidden objects.
    eng::Object* panel(const std::string& name) { return lw.world().find("HelpTips/" + name); }
};

TEST_P(TipTest, ATipOpensAtOnceAndItsButtonClosesItForThisSave) {
    TipCase c = GetParam();
    ASSERT_NE(lw.open("Level_0_1"), nullptr);
    lw.step(5);
    LevelHooksShow(c.type);
    eng::Object* shown = panel(c.panel);
    ASSERT_NE(shown, nullptr);
    // No frame has passed since the call, so the panel has to be fully opaque at once. Once time
    // stops, a fade driven by game time would hang.
    EXPECT_EQ(shown->get<eng::CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(GameManager::_instance()->showHelpTip);
    EXPECT_EQ(tips().curTipState, c.state);
    // Opening the tip doesn't stop time by itself; the contact rules do that after the hook
    // returns. The test does the same so that closing has a stopped clock to release.
    lw.world().time().timeScale = 0; // as the contact rules do
    lw.step();

    ASSERT_TRUE(lw.tapOn(std::string("HelpTips/") + c.panel + "/Frame/CloseButton"));
    EXPECT_TRUE(lw.world().time().easingIn());
    EXPECT_FALSE(GameManager::_instance()->showHelpTip);
    // The panel's removal and the saved 1 are checked one frame after the tap.
    lw.step();
    EXPECT_EQ(panel(c.panel), nullptr);
    EXPECT_EQ(lw.world().prefs().getInt(c.type), 1);
    EXPECT_TRUE(lw.played("click1") || lw.played("click2") || lw.played("click3") ||
                lw.played("click4"));
}

INSTANTIATE_TEST_SUITE_P(EveryTip, TipTest, ::testing::ValuesIn(kTips),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(Tips, ThePanelsStartHiddenWithTheirTextsInTheCurrentLanguage) {
    leveltest::LevelWorld lw;
    lw.step();
    HelpTipManager& tips = *HelpTipManager::_instance();
    for (const TipCase& c : kTips)
        EXPECT_EQ(lw.world().find(std::string("HelpTips/") + c.panel), nullptr) << c.panel;
    struct Label {
        eng::Text* text;
        const char* key;
    } labels[] = {
        {tips.getWhiteText1.get(), "getWhite_1"},     {tips.getWhiteText2.get(), "getWhite_2"},
        {tips.getBarrierText1.get(), "getBarrier_1"}, {tips.getBlueText1.get(), "getBlue_1"},
        {tips.getBlueText2.get(), "getBlue_2"},       {tips.getPlanetText1.get(), "getBlackHole_1"},
        {tips.getClockText1.get(), "getClock_1"},     {tips.getPortalText1.get(), "getPortal_1"},
        {tips.getSphereText1.get(), "getSphere_1"},   {tips.getWaveText1.get(), "getWave_1"}};
    for (const Label& l : labels) {
        ASSERT_NE(l.text, nullptr) << l.key;
        EXPECT_EQ(l.text->text, dictfile::Text(l.key));
        // The marker in front of a dictionary text must not reach the screen; npos here means that
        // the label doesn't begin with it.
        EXPECT_EQ(l.text->text.rfind("@_ ", 0), std::string::npos) << l.key;
        EXPECT_EQ(l.text->font, game::FontManager::_instance()->curFont);
    }
}

TEST(Tips, AnIdThatNamesNoTipStillClearsTheFlag) {
    leveltest::LevelWorld lw;
    ASSERT_NE(lw.open("Level_0_1"), nullptr);
    lw.step();
    HelpTipManager::_instance()->ShowTipPanel("getBlue");
    // The flag is cleared whatever the id, while a panel closes only for its own id.
    HelpTipManager::_instance()->ButtonDown("closeSomethingElse");
    EXPECT_FALSE(GameManager::_instance()->showHelpTip);
    lw.step();
    EXPECT_NE(lw.world().find("HelpTips/GetBluePanel"), nullptr) << "the tip itself stays";
    // An unknown type must change nothing, so the state stays at the last tip that did open.
    HelpTipManager::_instance()->ShowTipPanel("getNothing");
    EXPECT_EQ(HelpTipManager::_instance()->curTipState, HelpTipManager::TipState::Blue);
}

TEST(Tips, TheBackKeyClosesOnlyTheLaterOfTwoTipsOpenedTogether) {
    leveltest::LevelWorld lw;
    ASSERT_NE(lw.open("Level_0_1"), nullptr);
    // 40 frames take the help level's menu past its back-key guard. The key could then open the
    // pause panel as well, and the check of the Main state below shows that it doesn't.
    lw.step(40);
    HelpTipManager::_instance()->ShowTipPanel("getBarrier");
    // The second call replaces the current tip, so the back key knows just this one. The barrier
    // tip stays open and isn't saved as seen.
    HelpTipManager::_instance()->ShowTipPanel("getBlue");
    lw.world().time().timeScale = 0;
    lw.step();
    lw.h().back();
    lw.step(2);
    EXPECT_EQ(lw.world().find("HelpTips/GetBluePanel"), nullptr);
    EXPECT_NE(lw.world().find("HelpTips/GetBarrierPanel"), nullptr);
    // The other tip still shows: the game stays stopped behind it.
    EXPECT_EQ(lw.world().time().timeScale, 0);
    EXPECT_FALSE(GameManager::_instance()->showHelpTip);
    EXPECT_EQ(game::HelpUIManager::_instance()->state, game::HelpUIManager::UIState::Main);
    EXPECT_EQ(lw.world().prefs().getInt("getBlue"), 1);
    EXPECT_FALSE(lw.world().prefs().hasKey("getBarrier"));
}

// The contact rules open the white tip on the first light eaten unless the save holds 1.
struct SavedFlag {
    // store is a plain function pointer, so the lambdas in the list below must not capture
    // anything.
    const char* name;
    void (*store)(eng::Preferences&);
    bool shows;
};

struct FlagTest : ::testing::TestWithParam<SavedFlag> {};

TEST_P(FlagTest, OnlyAStoredOneCountsAsSeen) {
    leveltest::LevelWorld lw;
    // The value has to be in the save before the light is eaten, since that contact is when it is
    // read.
    GetParam().store(lw.world().prefs());
    eatTheFirstLight(lw);
    // The level starts with two lights. Without this check, a contact that never happened would
    // look the same as a tip that was rightly left out.
    ASSERT_LT(GameManager::_instance()->foodAmount, 2) << "the light was not eaten";
    bool shown = lw.world().find("HelpTips/GetWhitePanel") != nullptr;
    EXPECT_EQ(shown, GetParam().shows);
    EXPECT_EQ(lw.world().time().timeScale, shown ? 0 : 1);
}

// The value must be stored as a whole number: a text "1" and a float 1 both still show the tip.
INSTANTIATE_TEST_SUITE_P(
    Saved, FlagTest,
    ::testing::Values(
        SavedFlag{"absent", [](eng::Preferences&) {}, true},
        SavedFlag{"zero", [](eng::Preferences& p) { p.setInt("getWhite", 0); }, true},
        SavedFlag{"text", [](eng::Preferences& p) { p.setString("getWhite", "1"); }, true},
        SavedFlag{"float", [](eng::Preferences& p) { p.setFloat("getWhite", 1); }, true},
        SavedFlag{"one", [](eng::Preferences& p) { p.setInt("getWhite", 1); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tips, AClosedTipStaysClosedInTheNextRunWithTheSameSave) {
    // Declared outside both blocks so that the folder outlives the two worlds that share it.
    TempDir data;
    {
        leveltest::LevelWorld first(data.str());
        eatTheFirstLight(first);
        ASSERT_NE(first.world().find("HelpTips/GetWhitePanel"), nullptr);
        ASSERT_TRUE(first.tapOn("HelpTips/GetWhitePanel/Frame/CloseButton"));
        first.step();
    }
    // The file is read after the first world has been destroyed and before the second can write to
    // it, so it shows what the first run left behind.
    std::string saved = readText(data / "prefs.json");
    {
        leveltest::LevelWorld second(data.str());
        EXPECT_EQ(second.world().prefs().getInt("getWhite"), 1);
        // The helper marks the other three tips but leaves getWhite alone, so what keeps the panel
        // shut is the value loaded from the first run.
        eatTheFirstLight(second);
        EXPECT_LT(GameManager::_instance()->foodAmount, 2);
        EXPECT_EQ(second.world().find("HelpTips/GetWhitePanel"), nullptr);
        EXPECT_EQ(second.world().time().timeScale, 1);
    }
    EXPECT_NE(saved.find("getWhite"), std::string::npos) << saved;
}

TEST(Tips, ATipWithoutAPanelIsRefusedAndTheGameIsNotFrozen) {
    leveltest::LevelWorld lw;
    HelpTipManager::_instance()->getWhiteCanvas = nullptr;
    // Called directly, the hook lets the error out. In the contact that follows, the rule catches
    // and logs it, the light is still eaten, and time isn't stopped behind a panel that nobody
    // could close.
    EXPECT_THROW(game::LevelHooks::ShowTipPanel("getWhite"), std::runtime_error);
    eatTheFirstLight(lw);
    EXPECT_LT(GameManager::_instance()->foodAmount, 2);
    // The refusal must come without leaving the flag raised, since there is no panel whose closing
    // would clear it.
    EXPECT_FALSE(GameManager::_instance()->showHelpTip);
    EXPECT_EQ(lw.world().time().timeScale, 1);
    EXPECT_TRUE(lw.h().logged(game::PlayerCollider::kNoTipManager));
}

} // namespace
