/*
 * Progress, settings and scores go straight into the current world's preferences. The constructor
 * first builds the ordered level list, as a map from name to position and an array from position
 * to name. SaveLevel takes the name held by LevelManager, stores it and passes it to SaveMaxLevel,
 * which finds the level to open next in that list and never lowers a valid stored value.
 */
#include "game/shell/save.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"

namespace game {

namespace {
eng::Preferences& prefs() {
    return eng::World::current().prefs();
}
} // namespace

Save::Save() {
    SetLevelList();
}

// Order matters, since SaveMaxLevel steps through positions. Three prologue levels take 0 to 2 and
// eleven chapters of four take 3 to 46, so "Level_1_1" is 3 and "Level_8_4" is 34.
void Save::SetLevelList() {
    int i = 0;
    auto add = [&](const std::string& name) {
        levels[name] = i;
        levelsName[static_cast<size_t>(i)] = name;
        ++i;
    };
    for (int n = 1; n <= 3; ++n)
        add("Level_0_" + std::to_string(n));
    for (int c = 1; c <= 11; ++c)
        for (int n = 1; n <= 4; ++n)
            add("Level_" + std::to_string(c) + "_" + std::to_string(n));
}

void Save::SaveLevel() {
    std::string levelName = LevelManager::_instance()->levelName;
    // Keeps the menu's "Start_0" from being stored as a level. Index 0 is valid even for an empty
    // name.
    if (SplitName(levelName)[0] != "Level") return;
    prefs().setString("saveLevel", levelName);
    SaveMaxLevel(levelName);
}

void Save::SaveMaxLevel(const std::string& curLevel) {
    auto found = levels.find(curLevel);
    // Past this point the name is from the list and has three parts, which the [2] below relies
    // on.
    if (found == levels.end()) return;
    int i = found->second;
    int j = i + 1;
    // The special cases come before the general rule, because "Level_8_3" also ends in 3. By that
    // rule "Level_1_3" at 5 leads to 7, "Level_2_1"; "Level_8_3" at 33 must lead to 34 instead.
    if (curLevel == "Level_0_2")
        j = i + 2; // the prologue's word level is passed over
    else if (curLevel == "Level_8_4")
        j = i; // the last level that can be opened
    else if (curLevel == "Level_8_3")
        j = i + 1;
    else if (SplitName(curLevel)[2] == "3")
        j = i + 2; // the chapter's word level is passed over
    // "Level_11_3" at 45 would lead to 47, past the last name at 46.
    if (j >= kLevelCount) return;

    const std::string& next = levelsName[static_cast<size_t>(j)];
    if (prefs().hasKey("maxOpenLevel")) {
        // A stored value that is not a level name of the list counts as absent, so a damaged
        // store cannot hold progress back for good.
        std::string value = prefs().getString("maxOpenLevel");
        auto stored = levels.count(value) ? ParseLevelName(value) : std::nullopt;
        if (!stored) {
            eng::World::current().log().line("maxOpenLevel \"" + value +
                                             "\" is not a level name; counted as absent");
            prefs().setString("maxOpenLevel", next);
            return;
        }
        auto candidate = ParseLevelName(next);
        // Numbers are compared, not text, which would put "Level_10_1" before "Level_9_4". The
        // candidate comes from the list, so it parses.
        if (stored->chapter > candidate->chapter) return;
        if (stored->chapter == candidate->chapter && stored->level >= candidate->level) return;
    }
    prefs().setString("maxOpenLevel", next);
}

void Save::SaveAudioSettings(float bgmVolume, float effectVolume) {
    prefs().setFloat("bgmVolume", bgmVolume);
    prefs().setFloat("effectVolume", effectVolume);
}

void Save::SaveBackState() {
    prefs().setString("BackState", "Back");
}

bool Save::SaveInfiniteScore(int totalScore) {
    // A tie is not a new record, while a first score is stored whatever its value.
    if (prefs().hasKey("MaxScore") && prefs().getInt("MaxScore") >= totalScore) return false;
    prefs().setInt("MaxScore", totalScore);
    return true;
}

void Save::SaveTest(int num) {
    prefs().setInt("NoBarrier", num);
}

void Save::SavaLan(const std::string& lan) {
    prefs().setString(MainContainer::lan, lan);
}

void Save::SaveHelpTip(const std::string& type, int num) {
    // The type itself becomes the preference key, so one outside this list writes nothing.
    if (type == MainContainer::getWhite || type == MainContainer::getBarrier ||
        type == MainContainer::getBlue || type == MainContainer::getBlackHole ||
        type == MainContainer::getClock || type == MainContainer::getPortal ||
        type == MainContainer::getSphere || type == MainContainer::getWave)
        prefs().setInt(type, num);
}

void Save::ClearSave() {
    // Volumes, MaxScore, BackState, NoBarrier and isFirstIn are not listed and survive a clear.
    for (const char* key :
         {"saveLevel", "maxOpenLevel", MainContainer::getBarrier, MainContainer::getBlue,
          MainContainer::getWhite, MainContainer::getBlackHole, MainContainer::lan,
          MainContainer::getClock, MainContainer::getPortal, MainContainer::getSphere,
          MainContainer::getWave})
        prefs().deleteKey(key);
    prefs().setInt("thisProcessNum", 1);
    prefs().setInt("lastProcessNum", 1);
}

void Save::Unlock() {
    // Written without comparing, unlike SaveMaxLevel, so a stored value is replaced outright.
    prefs().setString("saveLevel", "Level_8_4");
    prefs().setString("maxOpenLevel", "Level_8_4");
    prefs().setInt("isFirstIn", 0);
}

} // namespace game
