// The word-level checks on the shipped levels and on copies of one broken in a single way.
#include "tools/validate_levels/level_validator.h"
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

// An asset root sharing the built one's folders, with its own "Levels".
class WordRoot {
  public:
    WordRoot() {
        // The process id separates test processes running side by side, and the counter separates
        // roots made within one process.
        static std::atomic<int> next{0};
        root_ = fs::temp_directory_path() /
                ("gd_words_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
        // Clears what an earlier process with the same id may have left, since the symlinks below
        // cannot be created over existing entries.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Levels");
        // "Levels" stays a real folder of its own; linked like the rest, write() would overwrite
        // the shipped levels.
        for (auto& e : fs::directory_iterator(GD_ASSET_DIR))
            if (e.path().filename() != "Levels")
                fs::create_directory_symlink(e.path(), root_ / e.path().filename());
    }
    // Removing the tree deletes the symlinks themselves and does not follow them, so the built
    // assets stay.
    ~WordRoot() { fs::remove_all(root_); }
    // A shipped level, changed by `edit`, written under the same name.
    void write(const std::string& name, const std::function<void(json&)>& edit) const {
        // Reads from the built assets, not from this root, so an edit always begins with the
        // shipped level. A file that cannot be opened makes the parse throw.
        std::ifstream in(fs::path(GD_ASSET_DIR) / "Levels" / (name + ".json"));
        json level = json::parse(in);
        edit(level);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a check reads it.
        std::ofstream(root_ / "Levels" / (name + ".json")) << level.dump(1);
    }
    std::string str() const { return root_.string(); }

  private:
    fs::path root_;
};

// Returns a reference into the level, so edits through it change what is written. Indexes count
// from 0 in file order: slots(l)[3] is the fourth slot.
json& slots(json& level) {
    return level["children"][0]["children"][0]["children"];
}
// The cards are the second group beside the slots. Non-const indexing adds missing keys instead of
// failing, so a change in the level's layout can leave an edit without effect.
json& cards(json& level) {
    return level["children"][0]["children"][1]["children"];
}

// The SortManager of the level's canvas, as the level sets it.
json& canvasSort(json& level) {
    return level["children"][1]["set"][""]["SortManager"];
}

// Matches on a part of the message, so a case need not spell out object paths.
bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const auto& p : problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(WordLevelCheck, AllNineShippedWordLevelsAreSound) {
    int checked = 0;
    for (const std::string& name : levelcheck::LevelNames(GD_ASSET_DIR)) {
        // Takes "Level_0_3" and names of nine characters ending in 4, such as "Level_1_4".
        bool word = name == "Level_0_3" || (name.size() == 9 && name.back() == '4');
        if (!word) continue;
        ++checked;
        auto problems = levelcheck::CheckLevelFile(GD_ASSET_DIR, name);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems[0]);
    }
    // Keeps the test from passing on an empty or shortened list of levels, where the loop would
    // have found nothing to complain about.
    EXPECT_EQ(checked, 9);
}

// One way to spoil a level: `what` is shown on failure, `edit` changes the parsed file, and
// `expect` is text that some reported problem must contain.
struct Broken {
    const char* what;
    const char* level;
    std::function<void(json&)> edit;
    const char* expect;
};

class WordLevelBroken : public ::testing::TestWithParam<Broken> {};

// Other problems may be reported beside the expected one, as a single edit can upset several
// rules.
TEST_P(WordLevelBroken, IsRejected) {
    const Broken& b = GetParam();
    WordRoot root;
    root.write(b.level, b.edit);
    auto problems = levelcheck::CheckLevelFile(root.str(), b.level);
    EXPECT_TRUE(mentions(problems, b.expect))
        << b.what << ": " << (problems.empty() ? "no problem found" : problems[0]);
}

// Cases are named by position, "case0" onwards, so inserting one in the middle renames those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordLevelBroken,
    ::testing::Values(
        Broken{"a card less than slots", "Level_1_4", [](json& l) { cards(l).erase(3); },
               "3 cards for 4 slots"},
        Broken{"a slot and a card more than the sentence", "Level_1_4",
               [](json& l) {
                   // These are deep copies, so the fourth slot and card stay as they are while the
                   // copies become number 5.
                   json slot = slots(l)[3], card = cards(l)[3];
                   slot["name"] = "Slot_5";
                   slot["set"][""]["TextCollider"]["number"] = 5;
                   card["name"] = "Tex_5";
                   card["set"][""]["DragText"]["Tex_num"] = 5;
                   // The new card starts in its own new slot, so no two cards share a start and
                   // the counts agree at five each; the sentence with its 4 keys is what falls
                   // short.
                   card["set"][""]["DragText"]["FixedColNumber"] = 5;
                   card["set"][""]["DragText"]["Pos_5"] = "Puzzle/Slots/Slot_5";
                   slots(l).push_back(slot);
                   cards(l).push_back(card);
               },
               "has 4 keys"},
        Broken{"two slots with one number", "Level_2_4",
               [](json& l) { slots(l)[1]["set"][""]["TextCollider"]["number"] = 1; },
               "two slots have number 1"},
        Broken{"a card named after another slot", "Level_2_4",
               [](json& l) { cards(l)[0]["name"] = "Tex_9"; }, "is not named \"Tex_1\""},
        Broken{"two cards starting in one slot", "Level_3_4",
               [](json& l) {
                   // Copied out as a number first, then given to the second card, so both start in
                   // the first card's slot.
                   int s = cards(l)[0]["set"][""]["DragText"]["FixedColNumber"];
                   cards(l)[1]["set"][""]["DragText"]["FixedColNumber"] = s;
               },
               "two cards start in slot"},
        Broken{"a card that does not know slot 3", "Level_3_4",
               [](json& l) { cards(l)[2]["set"][""]["DragText"].erase("Pos_3"); },
               "Pos_3 is not slot 3"},
        Broken{"a sentence already in order", "Level_0_3",
               [](json& l) {
                   // Puts each card's start at its own slot, which leaves the checker's solved
                   // flag true to the end.
                   for (auto& c : cards(l))
                       c["set"][""]["DragText"]["FixedColNumber"] =
                           c["set"][""]["DragText"]["Tex_num"];
               },
               "won in its first frame"},
        Broken{"an accepted order that misses a card", "Level_0_3",
               [](json& l) {
                   // The length is right, but 3 appears twice and 4 not at all, so counting
                   // entries alone would not catch it.
                   canvasSort(l)["acceptedOrders"] = {{2, 1, 3, 3}};
               },
               "does not name each of the 4 cards once"},
        Broken{"an accepted order with a card too many", "Level_0_3",
               [](json& l) {
                   // Here all four cards are named and the fifth entry is the surplus.
                   canvasSort(l)["acceptedOrders"] = {{2, 1, 3, 4, 5}};
               },
               "does not name each of the 4 cards once"},
        Broken{"the authored order listed as another", "Level_0_3",
               [](json& l) {
                   // Cards 1 to 4 in slots 1 to 4 is the order the sentence already has.
                   canvasSort(l)["acceptedOrders"] = {{1, 2, 3, 4}};
               },
               "is the authored order"},
        Broken{"an accepted order listed twice", "Level_0_3",
               [](json& l) {
                   canvasSort(l)["acceptedOrders"] = {{2, 1, 3, 4}, {2, 1, 3, 4}};
               },
               "is listed twice"},
        Broken{"a start in an accepted order", "Level_1_4",
               [](json& l) {
                   std::vector<int> start;
                   for (auto& c : cards(l))
                       start.push_back(c["set"][""]["DragText"]["FixedColNumber"]);
                   // The order of cards by slot that the start has.
                   std::vector<int> bySlot(start.size());
                   // Turns "slot of each card" into "card in each slot", with slots from 1 and
                   // indexes from 0. Starts 3, 1, 4, 2 become the order 2, 4, 1, 3. Using i + 1 as
                   // the card's number relies on the file listing the cards in number order.
                   for (size_t i = 0; i < start.size(); ++i)
                       bySlot[static_cast<size_t>(start[i] - 1)] = static_cast<int>(i + 1);
                   canvasSort(l)["acceptedOrders"] = {bySlot};
               },
               "start in the accepted order"},
        Broken{"no wrong order before a hint", "Level_0_3",
               [](json& l) { canvasSort(l)["hintAfter"] = 0; }, "hintAfter is 0"},
        Broken{"the last level without its closing timeline", "Level_8_4",
               [](json& l) { l["children"][1]["set"][""].erase("TextLevelUIManager"); },
               "closing timeline"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
