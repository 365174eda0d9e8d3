// The language page: by default the choice is only stored; with English let in, every label
// follows it at once.
#include "dictionary_file.h"
#include "engine/audio/audio.h"
#include "engine/sdl/driver.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/shell/language_policy.h"
#include "game/text_audio/dic_string_mgr.h"
#include "menus_fixture.h"
#include <sstream>

using game::DicStringMgr;
using menutest::Menu;

namespace {

// Lets English in for the length of one test. The policy is a global setting that outlives a Menu,
// so the destructor turns it off again, also when an ASSERT leaves the test early. Declare it
// before the Menu, so that the menu's labels are first filled with English already allowed.
struct EnglishLetIn {
    EnglishLetIn() { game::AllowEnglish(true); }
    ~EnglishLetIn() { game::AllowEnglish(false); }
};

std::string label(Menu& m, const std::string& path) {
    return m.at(path)->get<eng::Text>()->text;
}

// Starts from the title, because toSelect taps the title button first; call it once on a fresh
// Menu.
void toLanguagePage(Menu& m) {
    m.toSelect();
    m.tap("SelectPanel/SettingsButton");
    m.tap("SettingsPanel/TopToggles/LanToggle");
}

bool on(Menu& m, const std::string& lan) {
    return m.at("SettingsPanel/zone/LanScrollView/Viewport/Content/" + lan)
        ->get<eng::Toggle>()
        ->isOn;
}

const char* kMusic = "SettingsPanel/zone/OptionPanel/MusicText";
const char* kOptionLabel = "SettingsPanel/TopToggles/OptionToggle/Label";

} // namespace

TEST(MenuLanguage, ByDefaultTheChoiceIsStoredAndTheTextsStayChinese) {
    Menu m;
    toLanguagePage(m);
    ASSERT_TRUE(m.shown("SettingsPanel/zone/LanScrollView"));
    EXPECT_TRUE(on(m, "EN")); // nothing stored: English is the one marked
    EXPECT_FALSE(on(m, "CHS"));
    // Only growth is asked for below, not an exact number of sounds.
    size_t clicks = m.world().audio().effectsPlayed().size();
    m.tap("SettingsPanel/zone/LanScrollView/Viewport/Content/CHS");
    EXPECT_EQ(m.prefs().getString("lan"), "CHS");
    EXPECT_GT(m.world().audio().effectsPlayed().size(), clicks);
    EXPECT_TRUE(on(m, "CHS"));
    EXPECT_FALSE(on(m, "EN"));
    m.tap("SettingsPanel/zone/LanScrollView/Viewport/Content/EN");
    EXPECT_EQ(m.prefs().getString("lan"), "EN");
    // The store holds EN by now, yet the language in use is still CHS: under the default policy
    // the two are separate.
    EXPECT_EQ(DicStringMgr::getLanSorts(), "CHS");
    EXPECT_EQ(label(m, kMusic), dictfile::Text("ui_music", "CHS"));
    EXPECT_EQ(label(m, kOptionLabel), dictfile::Text("ui_option", "CHS"));
}

TEST(MenuLanguage, WithEnglishLetInEveryLabelFollowsTheChoiceAtOnce) {
    EnglishLetIn english;
    Menu m;
    // Nothing is stored under "lan" yet, so with the policy on a fresh save starts in English.
    EXPECT_EQ(label(m, "TitlePanel/planet/TapText"), dictfile::Text("ui_tapStart", "EN"));
    toLanguagePage(m);
    EXPECT_EQ(label(m, kOptionLabel), dictfile::Text("ui_option", "EN"));
    // Choosing CHS also switches the EN toggle off. Exactly one more sound means that the toggle
    // going off adds none of its own.
    size_t clicks = m.world().audio().effectsPlayed().size();
    m.tap("SettingsPanel/zone/LanScrollView/Viewport/Content/CHS");
    EXPECT_EQ(m.world().audio().effectsPlayed().size(), clicks + 1);
    EXPECT_EQ(label(m, kMusic), dictfile::Text("ui_music", "CHS"));
    EXPECT_EQ(label(m, kOptionLabel), dictfile::Text("ui_option", "CHS"));
    // The quit prompt and the opening scene are closed at this point, so the change has to reach
    // labels on inactive panels too.
    EXPECT_EQ(label(m, "EnsurePanel/btn_no/noText"), dictfile::Text("ui_noText", "CHS"));
    EXPECT_EQ(label(m, "StartAnimPanel/btnJump/Text"), dictfile::Text("ui_skip", "CHS"));
    // The same choice again: no click, nothing changes.
    clicks = m.world().audio().effectsPlayed().size();
    m.tap("SettingsPanel/zone/LanScrollView/Viewport/Content/CHS");
    EXPECT_EQ(m.world().audio().effectsPlayed().size(), clicks);
    m.tap("SettingsPanel/zone/LanScrollView/Viewport/Content/EN");
    EXPECT_EQ(label(m, kMusic), dictfile::Text("ui_music", "EN"));
    EXPECT_EQ(label(m, "SelectPanel/heading"), dictfile::Text("ui_1_title", "EN"));
}

TEST(MenuLanguage, AStoredLanguageThatIsNeitherShowsEnglishAndMarksNone) {
    EnglishLetIn english;
    // The fixture writes the store before it loads the scene, so the menu meets "FR" on its very
    // first read.
    Menu m([](eng::Preferences& p) { p.setString("lan", "FR"); });
    EXPECT_EQ(label(m, "TitlePanel/planet/TapText"), dictfile::Text("ui_tapStart", "EN"));
    toLanguagePage(m);
    EXPECT_FALSE(on(m, "CHS"));
    EXPECT_FALSE(on(m, "EN"));
    m.tap("SettingsPanel/zone/LanScrollView/Viewport/Content/CHS");
    EXPECT_EQ(m.prefs().getString("lan"), "CHS");
    EXPECT_EQ(label(m, kMusic), dictfile::Text("ui_music", "CHS"));
}

TEST(MenuLanguage, TheFlagSetsThePolicyAndRefusesOtherValues) {
    struct Case {
        std::vector<std::string> lan;
        int status;
        bool english;
    };
    // Both spellings, two arguments or one with "=", are accepted. An unknown value or a missing
    // one ends with status 1 and leaves English off.
    const Case table[] = {
        {{}, 0, false},
        {{"--lan", "EN"}, 0, true},
        {{"--lan=EN"}, 0, true},
        {{"--lan", "CHS"}, 0, false},
        {{"--lan", "FR"}, 1, false},
        {{"--lan"}, 1, false},
    };
    for (const Case& c : table) {
        // Each row starts with the policy off, so a true afterwards can only come from that row's
        // own flag.
        game::AllowEnglish(false);
        // One headless frame is enough: the run then returns by itself with its status.
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.lan.begin(), c.lan.end());
        eng::sdl::Options defaults;
        defaults.assetRoot = GD_ASSET_DIR;
        std::ostringstream err;
        EXPECT_EQ(eng::sdl::runGame(args, game::app(), defaults, err), c.status) << err.str();
        EXPECT_EQ(game::EnglishAllowed(), c.english) << c.lan.size();
    }
    // The EN rows switch the global policy on; it is left off for whatever test runs next in this
    // process.
    game::AllowEnglish(false);
}
