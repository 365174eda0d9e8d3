/*
 * These are compile-time C strings that other code joins into asset paths or uses whole as keys
 * and names. Being plain pointers, two of them cannot be added with +, and == between two compares
 * addresses; one side has to be a std::string, as in LevelManager and Save. Text that is already a
 * key in stored preferences or assets has to change together with them.
 */
#pragma once

namespace game {

// The game's fixed strings: asset folders, dictionary key prefixes and keys, preference keys
// of the tips, language codes. Several are kept although nothing reads them yet; they belong
// to the table the texts and assets were authored against.
struct MainContainer {
    // Asset folders and path prefixes.
    static constexpr const char* ExcelDataFolder = "ExcelData/";
    // This and the next folder end without a slash, so a file name appended directly would run
    // into the folder's name.
    static constexpr const char* SoundEffectFolder = "Sound/Effect";
    static constexpr const char* SoundBGMFolder = "Sound/BGM";
    static constexpr const char* MaterialFolder = "Materials/";
    static constexpr const char* FontFolder = "Font/";
    static constexpr const char* InfiniteFolder = "Infinite/";
    static constexpr const char* PrefabFolder = "EffectPrefabs/";
    // Spells out InfiniteFolder's path again instead of building on it, so moving that folder
    // means changing both.
    static constexpr const char* BoundaryFolder = "Infinite/Boundary/";
    // Ends inside a file name, not at a folder: appending "3" gives "PlanetsSprite/planet-3".
    static constexpr const char* PlanetsFolder = "PlanetsSprite/planet-";
    // LevelManager appends the level name with nothing between, so the slash must stay: "Start_0"
    // becomes "Levels/Start_0".
    static constexpr const char* LevelsFolder = "Levels/";

    // Dictionary key prefixes.
    static constexpr const char* StoryPrefix = "levelStory_";
    // The closing underscore is part of the prefix, so whatever is appended must not bring its
    // own.
    static constexpr const char* levelNamePrefix = "levelName_";
    static constexpr const char* SciencePrefix = "levelScience_";
    static constexpr const char* TextPrefix = "text_";
    static constexpr const char* HelpTextPrefix = "helpTexts_";
    static constexpr const char* StartAnimPrefix = "startAnim_";
    static constexpr const char* DialoguePrefix = "dialogue_";
    static constexpr const char* ChatDatePrefix = "chatDate_";
    static constexpr const char* PlayerWhisper = "playerWhisper_";
    static constexpr const char* dairyDatePre = "dairy_date_";
    static constexpr const char* dairyContentPre = "dairy_content_";
    static constexpr const char* dairyTitlePre = "dairy_title_";

    // Interface text keys.
    static constexpr const char* muteText = "ui_mute";
    static constexpr const char* musicText = "ui_music";
    static constexpr const char* soundText = "ui_effect";
    static constexpr const char* quitText = "ui_quit_game";
    static constexpr const char* nameText = "ui_peopleName";
    static constexpr const char* planet0Text = "ui_0_title";
    static constexpr const char* planetxText = "ui_1_title";
    static constexpr const char* smallStartText = "ui_start";
    static constexpr const char* bigStartText = "ui_go";
    static constexpr const char* noContentText = "ui_noContent";
    static constexpr const char* nextPageText = "ui_next_page";
    static constexpr const char* lastPageText = "ui_last_page";
    // A whole key that starts with levelNamePrefix; appending "unknown" to that prefix gives the
    // same string.
    static constexpr const char* levelName_unknown = "levelName_unknown";
    static constexpr const char* skipText = "ui_skip";
    static constexpr const char* tapStartText = "ui_tapStart";
    // This key and the next two end in "Text", unlike "ui_skip" above, so a key cannot be worked
    // out from its constant's name.
    static constexpr const char* ensureText = "ui_ensureText";
    static constexpr const char* yesText = "ui_yesText";
    static constexpr const char* noText = "ui_noText";

    // In-level message keys: cue texts and tips.
    static constexpr const char* blueOverFlowText = "blueOverflow";
    // WhitePortalManager passes this to PortalCue each time it carries out a player's jump.
    static constexpr const char* transportText = "transport";
    static constexpr const char* boundaryText = "boundary";
    static constexpr const char* randomTransportText = "randomTransport";
    static constexpr const char* startConvert_1_1 = "startConvert_1_1";
    static constexpr const char* startConvert_2_1 = "startConvert_2_1";
    static constexpr const char* startConvert_2_2 = "startConvert_2_2";
    static constexpr const char* startConvert_2_3 = "startConvert_2_3";
    static constexpr const char* startConvert_2_4 = "startConvert_2_4";
    static constexpr const char* startConvert_3_1 = "startConvert_3_1";
    static constexpr const char* startConvert_3_2 = "startConvert_3_2";
    static constexpr const char* startConvert_3_3 = "startConvert_3_3";
    static constexpr const char* getWhiteText1 = "getWhite_1";
    static constexpr const char* getWhiteText2 = "getWhite_2";
    static constexpr const char* getBarrierText1 = "getBarrier_1";
    static constexpr const char* getBlueText1 = "getBlue_1";
    static constexpr const char* getBlueText2 = "getBlue_2";
    // The value says BlackHole where the constant says Planet, so a text search for one does not
    // find the other.
    static constexpr const char* getPlanetText1 = "getBlackHole_1";
    static constexpr const char* gameWinText = "gameWin";
    static constexpr const char* gameOverText = "gameOver";

    // Names, preference keys and language codes.
    static constexpr const char* start_0 = "Start_0";
    // Save::SaveHelpTip accepts just the tip keys it lists, and ClearSave deletes from its own
    // list. A new tip key must be added to both, or it is neither stored nor cleared.
    static constexpr const char* getWhite = "getWhite";
    static constexpr const char* getBarrier = "getBarrier";
    static constexpr const char* getBlue = "getBlue";
    static constexpr const char* getBlackHole = "getBlackHole";
    // The tips of the clock pickups, the portals, the light hidden in a sphere, the waves.
    static constexpr const char* getClock = "getClock";
    static constexpr const char* getPortal = "getPortal";
    static constexpr const char* getSphere = "getSphere";
    static constexpr const char* getWave = "getWave";
    // Save::SavaLan stores the language under this key and ClearSave deletes it; renaming it would
    // orphan a choice already stored.
    static constexpr const char* lan = "lan";
    static constexpr const char* CHS = "CHS";
    static constexpr const char* CHT = "CHT";
    static constexpr const char* EN = "EN";
    // Equal to font_chs, so picking one or the other gives the same font name.
    static constexpr const char* font_en = "站酷小薇LOGO体";
    static constexpr const char* font_chs = "站酷小薇LOGO体";

    // The menus' back-key guard acts only once its counter is past this.
    static constexpr float frozenTimer = 0.5f;
};

} // namespace game
