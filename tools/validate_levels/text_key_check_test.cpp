// The text key check on the shipped assets and on a copy of them with one text broken.
#include "tools/validate_levels/text_key_check.h"
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An asset root sharing the built one's folders, with its own dictionary and "Levels".
class TextRoot {
  public:
    TextRoot() {
        // The process id separates test processes running side by side, and the counter separates
        // roots within one process.
        static std::atomic<int> next{0};
        root_ = fs::temp_directory_path() /
                ("gd_texts_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        // Clears what an earlier run with the same process id may have left, which would make the
        // link and copy calls below fail.
        fs::remove_all(root_);
        fs::create_directories(root_ / "ExcelData");
        // The two folders left out are made as real ones, because writing through a link would
        // change the built assets themselves.
        for (auto& e : fs::directory_iterator(GD_ASSET_DIR))
            if (e.path().filename() != "ExcelData" && e.path().filename() != "Levels")
                fs::create_directory_symlink(e.path(), root_ / e.path().filename());
        fs::create_directories(root_ / "Levels");
        // A real "Levels" folder also matters to UsedTextKeys, whose scan does not enter linked
        // directories. copy_file expects plain files here, not subfolders.
        for (auto& e : fs::directory_iterator(fs::path(GD_ASSET_DIR) / "Levels"))
            fs::copy_file(e.path(), root_ / "Levels" / e.path().filename());
        fs::copy_file(fs::path(GD_ASSET_DIR) / "ExcelData/dic_string.json",
                      root_ / "ExcelData/dic_string.json");
    }
    // remove_all deletes the links themselves and does not follow them, so the built assets
    // survive.
    ~TextRoot() { fs::remove_all(root_); }
    // Loads one file, lets `change` alter it in memory and writes it back. The inner block closes
    // the reader before the same file is truncated for writing, and the temporary writer is
    // flushed and closed at the end of its statement. Malformed JSON throws.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j;
        {
            std::ifstream in(root_ / file);
            j = json::parse(in);
        }
        change(j);
        std::ofstream(root_ / file) << j.dump(1);
    }
    std::vector<std::string> problems() const {
        return levelcheck::CheckTextKeys(str(), levelcheck::UsedTextKeys(str()));
    }
    std::string str() const { return root_.string(); }

  private:
    fs::path root_;
};

// Returns a reference into the dictionary, so assigning through it changes what edit writes back.
// An unknown key throws, which fails the test instead of leaving the file unbroken.
json& entry(json& dictionary, const std::string& key) {
    for (json& e : dictionary)
        if (e.value("MainKey", "") == key) return e;
    throw std::runtime_error("no " + key);
}

// Returns straight after erasing, because erase invalidates the iterator the loop would advance. A
// key that is not there leaves the dictionary as it is.
void drop(json& dictionary, const std::string& key) {
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        if (it->value("MainKey", "") == key) {
            dictionary.erase(it);
            return;
        }
}

// The sample keys guard against a collector that finds too little: with an empty set the
// dictionary check would pass without testing anything.
TEST(TextKeyCheck, EveryKeyTheShippedGameUsesHasBothTexts) {
    std::set<std::string> used = levelcheck::UsedTextKeys(GD_ASSET_DIR);
    // One of each way a key comes to be used.
    for (const char* key :
         {"ui_tapStart", "endless_best", "winText_1_1", "winText_0_2", "chapter_8",
          "chapter_title_3", "levelStory_8_4", "levelName_8", "sort_8_6", "dairy_content_9",
          "levelScience_3_2", "levelStory_4", "tip_title_barrier", "ui_restart"})
        EXPECT_TRUE(used.count(key)) << key;
    EXPECT_FALSE(used.count("winText_1_4")) << "a word level has no win line";
    EXPECT_FALSE(used.count("levelName_0"));
    auto problems = levelcheck::CheckTextKeys(GD_ASSET_DIR, used);
    // Each problem becomes its own failure, so one run lists every text that needs attention.
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
}

// Each case makes one change in a fresh root and expects exactly one problem, holding the given
// message. The count shows that a single fault does not set off further reports.
TEST(TextKeyCheck, AMissingOrEmptyTextIsNamed) {
    struct Case {
        const char* what;
        std::function<void(TextRoot&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"a win line deleted",
         [](TextRoot& r) {
             r.edit("ExcelData/dic_string.json", [](json& d) { drop(d, "winText_1_1"); });
         },
         "has no entry \"winText_1_1\""},
        {"an English text emptied",
         [](TextRoot& r) {
             // The entry and its member stay in place with an empty string, unlike the next case,
             // which removes the member.
             r.edit("ExcelData/dic_string.json", [](json& d) { entry(d, "ui_skip")["EN"] = ""; });
         },
         "has no EN text for \"ui_skip\""},
        {"a Chinese text left out",
         [](TextRoot& r) {
             r.edit("ExcelData/dic_string.json",
                    [](json& d) { entry(d, "dairy_date_3").erase("CHS"); });
         },
         "has no CHS text for \"dairy_date_3\""},
        {"a label in a level with an unknown key",
         [](TextRoot& r) {
             // Uses the override shape of a label, so it covers the second lookup in Walk.
             r.edit("Levels/Level_1_4.json", [](json& l) {
                 l["children"][0]["set"]["Header/Hint"]["DicText"]["key"] = "levelStory_1_9";
             });
         },
         "has no entry \"levelStory_1_9\""},
        {"a seventh card in a word level",
         [](TextRoot& r) {
             r.edit("Levels/Level_1_4.json", [](json& l) {
                 // The copy is renamed before it is added, so the six existing cards stay as they
                 // were. Walk reads 7 from "Tex_7", and chapter 1 turns it into "sort_1_7".
                 json& cards = l["children"][0]["children"][1]["children"];
                 json extra = cards[0];
                 extra["name"] = "Tex_7";
                 cards.push_back(extra);
             });
         },
         "has no entry \"sort_1_7\""},
    };
    for (const Case& c : cases) {
        TextRoot root;
        c.change(root);
        auto problems = root.problems();
        bool named = false;
        for (const std::string& p : problems)
            named = named || p.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << ::testing::PrintToString(problems);
        EXPECT_EQ(problems.size(), 1u) << c.what << ": " << ::testing::PrintToString(problems);
    }
}

TEST(TextKeyCheck, AnUnreadableDictionaryIsOneProblem) {
    TextRoot root;
    // Opening for output empties the copied dictionary first, so this text is all it holds.
    std::ofstream(root.str() + "/ExcelData/dic_string.json") << "{ not json";
    auto problems = root.problems();
    // An assertion, since the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("does not read"), std::string::npos);
}

} // namespace
