// The whole game played as a player plays it, from a fresh save, through taps, drags, holds
// and releases at the places the screen shows: the title, the opening scene, every level in
// the order "Next" offers them, a diary entry per chapter, the closing scene and back to the
// select screen; after each level what is saved, and at the end that a restarted program
// opens the save at the same place. A shorter run does the same in English.
#include "../engine/io_temp_dir.h"
#include "chapters_pilot.h"
#include "dictionary_file.h"
#include "engine/app/dump_screen.h"
#include "engine/io/preferences.h"
#include "engine/ui/text.h"
#include "game/shell/language_policy.h"
#include "orbit_pilot.h"
#include "story_fixture.h"
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace {

// What the save holds after each level is won ("maxOpenLevel"): the next level, except that
// the word levels of the prologue and of each chapter are passed over by the third level.
struct Stop {
    const char* level;
    const char* maxOpen;
};
constexpr Stop kStory[] = {
    {"Level_0_1", "Level_0_2"}, {"Level_0_2", "Level_1_1"}, {"Level_0_3", "Level_1_2"},
    {"Level_1_1", "Level_1_2"}, {"Level_1_2", "Level_1_3"}, {"Level_1_3", "Level_2_1"},
    {"Level_1_4", "Level_2_1"}, {"Level_2_1", "Level_2_2"}, {"Level_2_2", "Level_2_3"},
    {"Level_2_3", "Level_3_1"}, {"Level_2_4", "Level_3_1"}, {"Level_3_1", "Level_3_2"},
    {"Level_3_2", "Level_3_3"}, {"Level_3_3", "Level_4_1"}, {"Level_3_4", "Level_4_1"},
    {"Level_4_1", "Level_4_2"}, {"Level_4_2", "Level_4_3"}, {"Level_4_3", "Level_5_1"},
    {"Level_4_4", "Level_5_1"}, {"Level_5_1", "Level_5_2"}, {"Level_5_2", "Level_5_3"},
    {"Level_5_3", "Level_6_1"}, {"Level_5_4", "Level_6_1"}, {"Level_6_1", "Level_6_2"},
    {"Level_6_2", "Level_6_3"}, {"Level_6_3", "Level_7_1"}, {"Level_6_4", "Level_7_1"},
    {"Level_7_1", "Level_7_2"}, {"Level_7_2", "Level_7_3"}, {"Level_7_3", "Level_8_1"},
    {"Level_7_4", "Level_8_1"}, {"Level_8_1", "Level_8_2"}, {"Level_8_2", "Level_8_3"},
    {"Level_8_3", "Level_8_4"}, {"Level_8_4", "Level_8_4"},
};

bool wordLevel(const std::string& level) {
    return level == "Level_0_3" || level.back() == '4';
}

int chapterOf(const std::string& level) {
    return level[6] - '0';
}

// The active object whose path ends in `suffix` ("GameWinPanel/NextButton"), or null.
eng::Object* findShown(eng::World& w, const std::string& suffix) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        size_t slash = suffix.find('/', from);
        parts.push_back(suffix.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    eng::Object* found = nullptr;
    w.forEachObject([&](eng::Object& o) {
        if (found || o.name != parts.back() || !o.activeInScene()) return;
        const eng::Object* up = o.parent();
        for (size_t i = parts.size() - 1; i-- > 0; up = up->parent())
            if (!up || up->name != parts[i]) return;
        found = &o;
    });
    return found;
}

class Journey {
  public:
    explicit Journey(const std::string& data, const std::string& lan = "CHS")
        : data_(data), lan_(lan), lw_(data) {}

    leveltest::LevelWorld& lw() { return lw_; }
    eng::World& world() { return lw_.world(); }
    double seconds() const { return seconds_; }
    const std::vector<std::string>& tipsClosed() const { return tipsClosed_; }

    // Whether the element is up and a press at its middle reaches it.
    bool takesInput(const std::string& suffix) {
        eng::Object* o = findShown(world(), suffix);
        return o && eng::sdl::screenPlace(world(), *o).input;
    }
    // A tap at the middle of the element as drawn; false when a tap there would not reach it.
    bool tap(const std::string& suffix) {
        eng::Object* o = findShown(world(), suffix);
        if (!o) return false;
        eng::sdl::ScreenPlace place = eng::sdl::screenPlace(world(), *o);
        if (!place.input) return false;
        lw_.h().tap(place.shown.center());
        step(3);
        return true;
    }
    // Plays on until the element takes input, for at most `limit` seconds.
    bool waitFor(const std::string& suffix, float limit) {
        for (int frame = 0; frame < static_cast<int>(limit * 60); frame += 5) {
            if (takesInput(suffix)) return true;
            step(5);
        }
        return takesInput(suffix);
    }
    void step(int frames = 1) {
        lw_.step(frames);
        seconds_ += frames / 60.0;
    }

    // The title, then the opening scene skipped by its button or watched to its end.
    void toSelectScreen(bool watchOpening) {
        step(2);
        ASSERT_TRUE(tap("TitlePanel/TapToStartButton"));
        ASSERT_TRUE(findShown(world(), "MenuCanvas/StartAnimPanel")) << "a fresh save's opening";
        if (watchOpening) {
            // Six pictures: 1.5 + 3 × 5 + 1 seconds.
            for (int f = 0; f < 60 * 25 && findShown(world(), "MenuCanvas/StartAnimPanel"); ++f)
                step();
            EXPECT_FALSE(findShown(world(), "MenuCanvas/StartAnimPanel"));
        } else {
            ASSERT_TRUE(tap("StartAnimPanel/btnJump"));
        }
        ASSERT_TRUE(waitFor("SelectPanel/SettingsButton", 3));
    }
    // From the select screen into the prologue's first level.
    void intoThePrologue() {
        ASSERT_TRUE(waitFor("page-0/planet-0", 2));
        ASSERT_TRUE(tap("page-0/planet-0"));
        ASSERT_TRUE(waitFor("Level0Panel/btnBegin", 2));
        ASSERT_TRUE(tap("Level0Panel/btnBegin"));
        step(2);
    }

    // The level open now, from the name of its clone in the scene.
    std::string openLevel() {
        std::string name;
        world().forEachObject([&](eng::Object& o) {
            if (!o.parent() && o.activeInScene() && o.name.starts_with("Level_"))
                name = o.name.substr(0, o.name.find('('));
        });
        return name;
    }

    // Plays the collect level shown until its win panel offers "Next"; the number of losses.
    int playCollect(const std::string& level) {
        int losses = 0;
        auto fresh = [&] {
            // The pilot may be holding the screen.
            if (orbit_ || chapter_) lw_.h().release({640, 360});
            orbit_.reset();
            chapter_.reset();
            if (int c = chapterOf(level); c == 2 || c == 3 || c == 4 || c == 8)
                orbit_ = std::make_unique<leveltest::OrbitPilot>(lw_);
            else
                chapter_ = std::make_unique<leveltest::ChapterPilot>(lw_);
        };
        fresh();
        for (int frame = 0; frame < 60 * 400; ++frame) {
            if (frame % 6 == 0) {
                if (takesInput("GameWinPanel/NextButton")) return losses;
                if (closeTip()) {
                    fresh();
                    continue;
                }
                if (takesInput("GameOverPanel/RestartButton")) {
                    EXPECT_TRUE(tap("GameOverPanel/RestartButton"));
                    ++losses;
                    fresh();
                    continue;
                }
            }
            orbit_ ? orbit_->fly() : chapter_->fly();
            seconds_ += 1 / 60.0;
        }
        ADD_FAILURE() << level << " was not won";
        return losses;
    }
    // Solves the word level shown by dragging its cards; then its story plays.
    void playWords(const std::string& level) {
        storytest::WordPilot pilot(lw_);
        double before = world().time().time;
        EXPECT_GE(pilot.solve(), 1) << level;
        seconds_ += world().time().time - before;
        ASSERT_TRUE(waitFor("B_GameWinPanel/NextButton", 20)) << level;
    }
    // The diary from a word level's win panel: the entries it shows and the newest one opened.
    void readTheDiary(const std::string& level) {
        ASSERT_TRUE(tap("B_GameWinPanel/newDairy")) << level;
        ASSERT_TRUE(waitFor("DairyPanel/CloseButton", 2));
        int entries = chapterOf(level) + 1;
        for (int n = 1; n <= 9; ++n) {
            std::string entry = "Viewport/Content/Entry-" + std::to_string(n);
            EXPECT_EQ(findShown(world(), entry) != nullptr, n <= entries) << level << " " << n;
        }
        std::string newest = "Viewport/Content/Entry-" + std::to_string(entries);
        ASSERT_TRUE(waitFor(newest, 2)) << level;
        ASSERT_TRUE(tap(newest));
        eng::Object* text = findShown(world(), "DairyPanel/Book/Text");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->get<eng::Text>()->text,
                  dictfile::Text("dairy_content_" + std::to_string(entries), lan_));
        step(40);
        ASSERT_TRUE(tap("DairyPanel/CloseButton"));
        step(30);
        EXPECT_FALSE(findShown(world(), "Diary/DairyPanel"));
    }
    // What the level's win stored, in the store and in its file.
    void checkSaved(const Stop& stop) {
        eng::Preferences& prefs = world().prefs();
        EXPECT_EQ(prefs.getString("saveLevel"), stop.level);
        EXPECT_EQ(prefs.getString("maxOpenLevel"), stop.maxOpen) << "after " << stop.level;
        step();
        std::ifstream in(data_ + "/prefs.json");
        nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(file.is_object()) << "after " << stop.level;
        EXPECT_EQ(file["saveLevel"]["string"], stop.level);
        EXPECT_EQ(file["maxOpenLevel"]["string"], stop.maxOpen) << "after " << stop.level;
    }
    // Plays every level from the one open now through `last`, each handed on by "Next".
    void playThrough(const std::string& last) {
        for (const Stop& stop : kStory) {
            std::string level = stop.level;
            if (openLevel() != level && level < openLevel()) continue;
            ASSERT_EQ(openLevel(), level) << "\"Next\" did not open it";
            if (wordLevel(level)) {
                playWords(level);
            } else {
                int losses = playCollect(level);
                std::printf("[ journey  ] %s won at %.0f s of play, %d lost\n", level.c_str(),
                            seconds_, losses);
                eng::Object* line = findShown(world(), "winText(Clone)/Line");
                if (line) {
                    EXPECT_EQ(line->get<eng::Text>()->text,
                              dictfile::Text("winText_" + level.substr(6), lan_));
                }
            }
            checkSaved(stop);
            if (wordLevel(level)) readTheDiary(level);
            if (level == last) return;
            ASSERT_TRUE(
                tap(wordLevel(level) ? "B_GameWinPanel/NextButton" : "GameWinPanel/NextButton"))
                << level;
            step(30);
        }
    }
    // The closing scene after the last "Next", and whatever follows it, to the select screen.
    void closingScene() {
        ASSERT_TRUE(tap("B_GameWinPanel/NextButton"));
        step(2);
        ASSERT_TRUE(findShown(world(), "FinalAnimPanel")) << "the closing scene";
        for (int f = 0; f < 60 * 70 && findShown(world(), "FinalAnimPanel"); ++f)
            step();
        EXPECT_FALSE(findShown(world(), "FinalAnimPanel"));
        // The ending card after it is left with a tap.
        bool card = false;
        for (int tries = 0; tries < 8 && !waitFor("SelectPanel/SettingsButton", 2); ++tries) {
            card = card || findShown(world(), "EndingCard");
            lw_.h().tap({640, 360});
            step(3);
        }
        EXPECT_TRUE(card) << "no ending card after the closing scene";
        ASSERT_TRUE(takesInput("SelectPanel/SettingsButton")) << "back on the select screen";
    }

  private:
    // Closes a first-time tip by its close button; true when it did.
    bool closeTip() {
        eng::Object* tips = findShown(world(), "HelpTips");
        eng::Object* close = nullptr;
        auto walk = [&](auto& self, eng::Object& o) -> void {
            for (auto& c : o.children()) {
                if (close || !c->activeInScene()) continue;
                if (c->name == "CloseButton" && eng::sdl::screenPlace(world(), *c).input)
                    close = c.get();
                else
                    self(self, *c);
            }
        };
        if (tips) walk(walk, *tips);
        if (!close) return false;
        lw_.h().release({640, 360});
        step();
        lw_.h().tap(eng::sdl::screenPlace(world(), *close).shown.center());
        step();
        for (eng::Object* up = close->parent(); up; up = up->parent())
            if (up->parent() == tips) tipsClosed_.push_back(up->name);
        return true;
    }

    std::string data_, lan_;
    leveltest::LevelWorld lw_;
    std::unique_ptr<leveltest::OrbitPilot> orbit_;
    std::unique_ptr<leveltest::ChapterPilot> chapter_;
    double seconds_ = 0;
    std::vector<std::string> tipsClosed_;
};

struct SelectPlaces {
    eng::Rect first, last;
};

SelectPlaces selectPlaces(Journey& j) {
    eng::Object* first = findShown(j.world(), "page-0/planet-0");
    eng::Object* last = findShown(j.world(), "page-2/planet-8");
    EXPECT_TRUE(first && last);
    if (!first || !last) return {};
    return {eng::sdl::screenPlace(j.world(), *first).rect,
            eng::sdl::screenPlace(j.world(), *last).rect};
}

// A program restarted on the same save: the title, no opening scene, the select screen as it
// was left.
void reopensAtTheSamePlace(const std::string& data, const SelectPlaces& before,
                           const std::string& saved) {
    Journey again(data);
    again.step(2);
    ASSERT_TRUE(again.tap("TitlePanel/TapToStartButton"));
    EXPECT_FALSE(findShown(again.world(), "MenuCanvas/StartAnimPanel")) << "the opening again";
    ASSERT_TRUE(again.waitFor("SelectPanel/SettingsButton", 3));
    again.step(90);
    SelectPlaces after = selectPlaces(again);
    EXPECT_EQ(after.first, before.first);
    EXPECT_EQ(after.last, before.last);
    EXPECT_EQ(again.world().prefs().getString("saveLevel"), saved);
}

TEST(Journey, TheWholeGameFromAFreshSave) {
    auto started = std::chrono::steady_clock::now();
    TempDir data;
    SelectPlaces places;
    double played = 0;
    {
        Journey j(data.str());
        j.toSelectScreen(false);
        j.intoThePrologue();
        j.playThrough("Level_8_4");
        j.closingScene();
        j.step(90);
        // Every planet is open.
        for (int c = 0; c <= 8; ++c) {
            std::string planet = "page-" +
                                 std::to_string(c < 4   ? 0
                                                : c < 8 ? 1
                                                        : 2) +
                                 "/planet-" + std::to_string(c);
            EXPECT_TRUE(findShown(j.world(), planet)) << c;
        }
        places = selectPlaces(j);
        played = j.seconds();
        // A fresh save meets the tip of light with its first piece, and each tip only once.
        std::set<std::string> tips(j.tipsClosed().begin(), j.tipsClosed().end());
        EXPECT_TRUE(tips.count("GetWhitePanel"));
        EXPECT_EQ(tips.size(), j.tipsClosed().size()) << ::testing::PrintToString(j.tipsClosed());
        std::printf("[ journey  ] tips closed: %s\n",
                    ::testing::PrintToString(j.tipsClosed()).c_str());
    }
    reopensAtTheSamePlace(data.str(), places, "Level_8_4");
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ journey  ] the whole game: %.0f s (%.1f min) of play in %.1f s\n", played,
                played / 60, wall);
}

TEST(Journey, ThePrologueAndTheFirstChapterInEnglish) {
    struct English {
        English() { game::AllowEnglish(true); }
        ~English() { game::AllowEnglish(false); }
    } english;
    auto started = std::chrono::steady_clock::now();
    TempDir data;
    SelectPlaces places;
    double played = 0;
    {
        Journey j(data.str(), "EN");
        j.step(2);
        eng::Object* tap = findShown(j.world(), "TitlePanel/planet/TapText");
        ASSERT_TRUE(tap);
        EXPECT_EQ(tap->get<eng::Text>()->text, dictfile::Text("ui_tapStart", "EN"));
        j.toSelectScreen(true);
        eng::Object* heading = findShown(j.world(), "SelectPanel/heading");
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->get<eng::Text>()->text, dictfile::Text("ui_1_title", "EN"));
        j.intoThePrologue();
        j.playThrough("Level_1_4");
        ASSERT_TRUE(j.tap("B_GameWinPanel/QuitButton"));
        ASSERT_TRUE(j.waitFor("SelectPanel/SettingsButton", 5));
        j.step(90);
        places = selectPlaces(j);
        played = j.seconds();
    }
    reopensAtTheSamePlace(data.str(), places, "Level_1_4");
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ journey  ] the English prologue and chapter 1: %.0f s of play in %.1f s\n",
                played, wall);
}

} // namespace
