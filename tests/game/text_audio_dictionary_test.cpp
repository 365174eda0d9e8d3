/*
 * Checks how DicStringMgr loads its dictionary on the first look-up, answers with the text of the
 * current language, and handles missing, malformed and repeated entries. The loaded entries and
 * the language they were read for are static, so they outlive each test's world and the fixture
 * clears them before and after every test. A key without an entry gives "@_ " followed by the key.
 * Failed loads are counted through the lines the world logs.
 */
#include "engine/io/preferences.h"
#include "game/shell/language_policy.h"
#include "game/text_audio/dic_string_mgr.h"
#include "shell_assets_test.h"
#include <gtest/gtest.h>
#include <optional>

using game::DicStringMgr;

namespace {

const char* kMissing = "error in loadText file: dic_string";

struct DictionaryTest : ::testing::Test {
    shelltest::TempAssets assets;
    DictionaryTest() { forget(); }
    ~DictionaryTest() override { forget(); }
    // Both are cleared together: readFor records that a load was already tried, so an empty map
    // alone would not cause another read.
    static void forget() {
        DicStringMgr::stringMap.clear();
        DicStringMgr::readFor.clear();
    }
    void data(const std::string& json) const { assets.write("ExcelData/dic_string.json", json); }
    // Counts exact matches of the message for a file that can't be loaded.
    long misses(eng::Harness& h) const {
        const auto& lines = h.logLines();
        return std::count(lines.begin(), lines.end(), kMissing);
    }
};

// Keys are case-sensitive: ui_start and UI_START are separate entries, and Ui_Start matches
// neither. For an absent key getDicString gives null, while getText gives the marked key.
TEST_F(DictionaryTest, ChineseTextOfAKeyAndTheMissingKeyText) {
    data(R"([{"MainKey": "ui_start", "CHS": "开始", "EN": "Start"},
             {"MainKey": "UI_START", "CHS": "大写", "EN": "Upper"}])");
    eng::Harness h(assets.config());
    EXPECT_EQ(DicStringMgr::getText("ui_start"), "开始");
    EXPECT_EQ(DicStringMgr::getText("UI_START"), "大写");
    EXPECT_EQ(DicStringMgr::getText("Ui_Start"), "@_ Ui_Start");
    EXPECT_EQ(DicStringMgr::getText("ui_go"), "@_ ui_go");
    EXPECT_EQ(DicStringMgr::getDicString("ui_go"), nullptr);
    ASSERT_NE(DicStringMgr::getDicString("ui_start"), nullptr);
    EXPECT_EQ(DicStringMgr::getDicString("ui_start")->EN, "Start");
}

TEST_F(DictionaryTest, ChoosingEnglishInTheSettingsDoesNotChangeTheTexts) {
    data(R"([{"MainKey": "ui_go", "CHS": "出发", "EN": "Go"}])");
    eng::Harness h(assets.config());
    // Storing EN has no effect here because AllowEnglish(true) has not been called.
    h.world().prefs().setString("lan", "EN");
    EXPECT_EQ(DicStringMgr::getLanSorts(), "CHS");
    EXPECT_EQ(DicStringMgr::getText("ui_go"), "出发");
}

TEST_F(DictionaryTest, LaterDuplicateWinsAndMissingMembersGiveEmptyText) {
    data(R"([{"MainKey": "k", "CHS": "first", "EN": "first"},
             {"MainKey": "k", "CHS": "second", "EN": "second"},
             {"MainKey": "onlyEnglish", "EN": "English"},
             {"CHS": "no key"}, 7, {"MainKey": "extra", "CHS": "x", "Note": "ignored"}])");
    eng::Harness h(assets.config());
    EXPECT_EQ(DicStringMgr::getText("k"), "second");
    EXPECT_EQ(DicStringMgr::getText("onlyEnglish"), "");
    EXPECT_EQ(DicStringMgr::getText("extra"), "x");
    // The three are k, onlyEnglish and extra. The repeated k takes one slot, and the entry without
    // a MainKey and the bare 7 are skipped without spoiling the rest.
    EXPECT_EQ(DicStringMgr::stringMap.size(), 3u);
}

TEST_F(DictionaryTest, LoadsOnceOnTheFirstLookUp) {
    data(R"([{"MainKey": "a", "CHS": "甲", "EN": "A"}])");
    eng::Harness h(assets.config());
    EXPECT_TRUE(DicStringMgr::stringMap.empty()); // nothing is read before the first look-up
    EXPECT_EQ(DicStringMgr::getText("a"), "甲");
    // With the file gone, later look-ups are still served without trying to read it.
    h.world().assets().setRoot(assets.config().assetRoot + "/nowhere");
    EXPECT_EQ(DicStringMgr::getText("a"), "甲");
    EXPECT_EQ(DicStringMgr::getText("b"), "@_ b");
    // Even the look-up of the absent key b caused no new read, which would have logged a miss.
    EXPECT_EQ(misses(h), 0);
}

TEST_F(DictionaryTest, AMissingOrUselessFileIsReadOnceAndLoggedOnceUntilTheLanguageChanges) {
    struct Case {
        const char* what;
        std::optional<std::string> file; // none: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"missing", std::nullopt, kMissing},
        {"not JSON", "not json", "error in dic_string: not valid JSON"},
        {"not an array", R"({"MainKey": "a"})", "error in dic_string: not a JSON array"},
        {"empty", "[]", "error in dic_string: no entry has a MainKey"},
        {"no keys", R"([{"CHS": "无", "EN": "none"}, 7])",
         "error in dic_string: no entry has a MainKey"},
    };
    for (const Case& c : cases) {
        forget();
        // Each case gets its own root, so a file written for one case isn't found by the next.
        shelltest::TempAssets root;
        if (c.file) root.write("ExcelData/dic_string.json", *c.file);
        eng::Harness h(root.config());
        auto said = [&] {
            const auto& lines = h.logLines();
            return std::count(lines.begin(), lines.end(), c.logged);
        };
        // A failed load counts as done for that language, so 200 look-ups leave one log line
        // instead of 200.
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(DicStringMgr::getText("ui_start"), "@_ ui_start") << c.what;
        EXPECT_EQ(said(), 1) << c.what;
        EXPECT_EQ(h.logLines().size(), 1u) << c.what;

        // Choosing the other language reads the file once more.
        game::AllowEnglish(true);
        // The stored language counts only while English is allowed, so both calls are needed to
        // change it.
        h.world().prefs().setString("lan", "EN");
        for (int i = 0; i < 200; ++i)
            DicStringMgr::getText("ui_start");
        EXPECT_EQ(said(), 2) << c.what;
        // Set back so that the next case starts in Chinese again.
        game::AllowEnglish(false);
    }
}

TEST_F(DictionaryTest, AFileThatArrivesIsReadOnTheNextLanguageChange) {
    eng::Harness h(assets.config());
    EXPECT_EQ(DicStringMgr::getText("ui_start"), "@_ ui_start");
    data(R"([{"MainKey": "ui_start", "CHS": "开始", "EN": "Start"}])");
    // The file exists now, but the failed read for Chinese is remembered, so the look-up still
    // misses.
    EXPECT_EQ(DicStringMgr::getText("ui_start"), "@_ ui_start");
    game::AllowEnglish(true);
    h.world().prefs().setString("lan", "EN");
    EXPECT_EQ(DicStringMgr::getText("ui_start"), "Start");
    game::AllowEnglish(false);
    // Only the first read failed; the one after the language change found the file.
    EXPECT_EQ(misses(h), 1);
}

// With false the new entries replace the whole map; with true they are merged into it. Here a
// stays "1", b is overwritten with "3" and c is added; the last call then leaves d alone.
TEST_F(DictionaryTest, ReloadReplacesOrAppends) {
    eng::Harness h(assets.config());
    DicStringMgr::ReloadStringData(
        R"([{"MainKey": "a", "CHS": "1"}, {"MainKey": "b", "CHS": "2"}])", false);
    DicStringMgr::ReloadStringData(
        R"([{"MainKey": "b", "CHS": "3"}, {"MainKey": "c", "CHS": "4"}])", true);
    EXPECT_EQ(DicStringMgr::getText("a"), "1");
    EXPECT_EQ(DicStringMgr::getText("b"), "3");
    EXPECT_EQ(DicStringMgr::getText("c"), "4");
    DicStringMgr::ReloadStringData(R"([{"MainKey": "d", "CHS": "5"}])", false);
    EXPECT_EQ(DicStringMgr::stringMap.size(), 1u);
    EXPECT_EQ(DicStringMgr::getText("d"), "5");
}

TEST_F(DictionaryTest, MalformedTextIsLoggedAndChangesNothing) {
    eng::Harness h(assets.config());
    DicStringMgr::ReloadStringData(R"([{"MainKey": "a", "CHS": "1"}])", false);
    // Covers plain text, an object instead of an array, and an array cut short. Although false
    // asks for a replacement, the old entries survive when parsing fails.
    for (const char* bad : {"not json", "{\"MainKey\": \"a\"}", "[{\"MainKey\": \"a\""})
        DicStringMgr::ReloadStringData(bad, false);
    EXPECT_EQ(DicStringMgr::getText("a"), "1");
    EXPECT_TRUE(h.logged("error in dic_string: not valid JSON"));
    EXPECT_TRUE(h.logged("error in dic_string: not a JSON array"));
}

TEST_F(DictionaryTest, TheShippedDictionaryHasTheShellTexts) {
    eng::Harness h; // the build's asset root
    EXPECT_EQ(DicStringMgr::getText("ui_title"), "引力日记");
    // rfind with position 0 can match only at the start, so a result of 0 would mean the text is
    // the missing-key marker.
    for (const char* key : {"ui_tapStart", "ui_start", "ui_go", "blueOverflow", "boundary"})
        EXPECT_NE(DicStringMgr::getText(key).rfind("@_ ", 0), 0u) << key;
}

} // namespace
