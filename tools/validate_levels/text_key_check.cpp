/*
 * Works out which dictionary keys the game uses and checks that each has its texts. One half
 * collects keys into a set from a fixed list, from a walk over the asset JSON and from the numbers
 * in level names. The other half indexes the dictionary by its main keys and looks every collected
 * key up in that index. The two halves meet only in the set, so a caller runs the collecting first
 * and passes its result on with the same asset root.
 */
#include "tools/validate_levels/text_key_check.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include "tools/validate_levels/level_validator.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using game::MainContainer;
using nlohmann::json;

namespace levelcheck {

namespace {

// Parsing runs with exceptions off, so malformed text, or the empty text of a file that did not
// open, comes back as a discarded value. That is neither array nor object: Walk takes nothing from
// it, and CheckTextKeys reports it.
json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The keys the code names outright.
const char* const kFixed[] = {
    MainContainer::tapStartText,
    MainContainer::smallStartText,
    MainContainer::bigStartText,
    MainContainer::musicText,
    MainContainer::soundText,
    MainContainer::quitText,
    MainContainer::nameText,
    MainContainer::skipText,
    MainContainer::ensureText,
    MainContainer::yesText,
    MainContainer::noText,
    MainContainer::noContentText,
    MainContainer::levelName_unknown,
    MainContainer::blueOverFlowText,
    MainContainer::boundaryText,
    MainContainer::transportText,
    MainContainer::randomTransportText,
    MainContainer::startConvert_1_1,
    MainContainer::startConvert_2_1,
    MainContainer::startConvert_2_2,
    MainContainer::startConvert_2_3,
    MainContainer::startConvert_2_4,
    MainContainer::startConvert_3_1,
    MainContainer::startConvert_3_2,
    MainContainer::startConvert_3_3,
    MainContainer::getWhiteText1,
    MainContainer::getWhiteText2,
    MainContainer::getBarrierText1,
    MainContainer::getBlueText1,
    MainContainer::getBlueText2,
    MainContainer::getPlanetText1,
    "endless_score",
    "endless_best",
};

// What one asset file asks for: the keys of its DicText labels, and the keys the code reads
// off object names ("science-1-2", "story-3", a word level's cards "Tex_4").
struct FileKeys {
    std::set<std::string> keys;
    // Card numbers are kept apart from the finished keys because their key also needs the chapter,
    // which the object's name does not hold.
    std::set<int> cards;
};

// Recurses through every array and object, so labels are found at any depth; scalars end the
// descent.
void Walk(const json& node, FileKeys& out) {
    if (node.is_array()) {
        for (const json& e : node)
            Walk(e, out);
        return;
    }
    if (!node.is_object()) return;
    // A label comes in two shapes. This one is a component whose "type" is "DicText", with "key"
    // beside it.
    auto key = node.find("key");
    if (node.value("type", "") == "DicText" && key != node.end() && key->is_string())
        out.keys.insert(key->get<std::string>());
    // The other shape is an override, where "DicText" is itself the member name: {"DicText":
    // {"key": "some_key"}}.
    if (auto set = node.find("DicText"); set != node.end() && set->is_object())
        if (auto k = set->find("key"); k != set->end() && k->is_string())
            out.keys.insert(k->get<std::string>());
    if (auto name = node.find("name"); name != node.end() && name->is_string()) {
        // regex_match must cover the whole name, so "story-3b" is ignored. For "science-3-2" group
        // 2 is "-2" with its dash and group 3 is the bare "2", giving the prefix plus "3_2";
        // "science-3" leaves group 3 unmatched and gives the prefix plus "3".
        static const std::regex science(R"(science-(\d+)(-(\d+))?)"), story(R"(story-(\d+))"),
            card(R"(Tex_(\d+))");
        std::smatch m;
        const std::string& n = name->get_ref<const std::string&>();
        if (std::regex_match(n, m, science))
            out.keys.insert(MainContainer::SciencePrefix + m[1].str() +
                            (m[3].matched ? "_" + m[3].str() : ""));
        else if (std::regex_match(n, m, story))
            out.keys.insert(MainContainer::StoryPrefix + m[1].str());
        else if (std::regex_match(n, m, card))
            out.cards.insert(std::stoi(m[1].str()));
    }
    for (const auto& [member, value] : node.items())
        if (member != "name") Walk(value, out);
}

} // namespace

std::set<std::string> UsedTextKeys(const std::string& assetRoot) {
    std::set<std::string> used(std::begin(kFixed), std::end(kFixed));
    std::error_code ec;
    // The error_code forms keep the scan from throwing; an error ends the loop with the keys found
    // so far. By default this iterator does not enter symlinked directories, so only real folders
    // below the root are scanned.
    for (auto it = fs::recursive_directory_iterator(assetRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Files lying directly in "ExcelData", the dictionary among them, are data to check
        // against and not a source of used keys.
        if (it->path().extension() != ".json" || it->path().parent_path().filename() == "ExcelData")
            continue;
        FileKeys file;
        Walk(Read(it->path()), file);
        // The cards are dropped here, as this pass knows no chapter. The loop below reads the
        // numbered levels again to pair cards with chapters.
        used.insert(file.keys.begin(), file.keys.end());
    }
    int wordLevels = 0;
    for (const std::string& name : LevelNames(assetRoot)) {
        auto number = game::ParseLevelName(name);
        if (!number || number->chapter > 8) continue; // the endless sky names its own keys
        std::string c = std::to_string(number->chapter), l = std::to_string(number->level);
        FileKeys file;
        Walk(Read(fs::path(assetRoot) / "Levels" / (name + ".json")), file);
        used.insert(MainContainer::StoryPrefix + c + "_" + l);
        // Chapter 0 asks for no chapter name, so "levelName_0" must not be demanded.
        if (number->chapter > 0) used.insert(MainContainer::levelNamePrefix + c);
        // Having at least one card is what makes a level a word level. Card 6 in chapter 8 asks
        // for "sort_8_6", and such a level asks for no win text.
        if (!file.cards.empty()) {
            // Counted across all chapters, because diary entries are numbered in one run: nine
            // word levels ask for entries 1 to 9, with three keys each.
            ++wordLevels;
            for (int card : file.cards)
                used.insert("sort_" + c + "_" + std::to_string(card));
        } else {
            // For level 3 of chapter 1 this adds "winText_1_3", "chapter_1" and "chapter_title_3";
            // the title key takes the level number, not the chapter.
            used.insert("winText_" + c + "_" + l);
            used.insert("chapter_" + c);
            used.insert("chapter_title_" + l);
        }
    }
    // Each word level opens one diary entry.
    for (int n = 1; n <= wordLevels; ++n)
        for (const char* prefix : {MainContainer::dairyTitlePre, MainContainer::dairyDatePre,
                                   MainContainer::dairyContentPre})
            used.insert(prefix + std::to_string(n));
    return used;
}

std::vector<std::string> CheckTextKeys(const std::string& assetRoot,
                                       const std::set<std::string>& used) {
    std::string file = std::string(MainContainer::ExcelDataFolder) + "dic_string.json";
    json all = Read(fs::path(assetRoot) / file);
    // Returning here gives a single problem instead of one for every used key.
    if (!all.is_array()) return {file + " does not read as a list of entries"};
    // The pointers refer into `all`, which must stay alive and unchanged while the map is in use.
    // If a main key occurs twice, the later entry is the one checked.
    std::map<std::string, const json*> entries;
    for (const json& e : all)
        if (e.is_object() && e.contains("MainKey") && e["MainKey"].is_string())
            entries[e["MainKey"]] = &e;
    std::vector<std::string> problems;
    for (const std::string& key : used) {
        auto it = entries.find(key);
        if (it == entries.end()) {
            problems.push_back(file + " has no entry \"" + key + "\"");
            // A missing entry counts once; going on would look for texts in an entry that does not
            // exist.
            continue;
        }
        for (const char* lan : {MainContainer::CHS, MainContainer::EN}) {
            auto text = it->second->find(lan);
            // The end test has to come first, since the later ones dereference the iterator. Each
            // language is judged by itself, so one key can yield two problems.
            if (text == it->second->end() || !text->is_string() || text->get<std::string>().empty())
                problems.push_back(file + " has no " + lan + " text for \"" + key + "\"");
        }
    }
    return problems;
}

} // namespace levelcheck
