/*
 * Looks up the player's texts by key in a process-wide map that fills itself from a JSON asset.
 * getText goes through getDicString, which triggers the load, and then picks the text for the
 * language in force. An entry holds both languages, so a language change needs no reload once the
 * map has entries.
 */
#include "game/text_audio/dic_string_mgr.h"
#include "engine/io/json_records.h"
#include "engine/io/preferences.h"
#include "engine/world/world.h"
#include "game/shell/language_policy.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"

namespace game {

const eng::JsonRecords<DicString>& DicString::Records() {
    static const auto records = eng::JsonRecords<DicString>()
                                    .member("MainKey", &DicString::MainKey)
                                    .member("CHS", &DicString::CHS)
                                    .member("EN", &DicString::EN);
    return records;
}

std::string DicStringMgr::getText(const std::string& strKey) {
    const DicString* entry = getDicString(strKey);
    if (!entry) return "@_ " + strKey;
    if (getLanSorts() == MainContainer::EN) return entry->EN;
    return entry->CHS;
}

namespace {
std::string readKey() {
    std::string root = eng::World::exists() ? eng::World::current().assets().root() : "";
    // The newline keeps the two parts apart and makes the key non-empty even without a root, so it
    // differs from the initial readFor and the first look-up loads.
    return root + "\n" + DicStringMgr::getLanSorts();
}
} // namespace

const DicString* DicStringMgr::getDicString(const std::string& strKey) {
    if (stringMap.empty() && readFor != readKey()) loadDictData();
    auto it = stringMap.find(strKey);
    return it == stringMap.end() ? nullptr : &it->second;
}

std::string DicStringMgr::getLanSorts() {
    if (!EnglishAllowed()) return MainContainer::CHS;
    // With English allowed the player's choice rules; "EN" is the one marked until they choose.
    if (!eng::World::exists()) return MainContainer::EN;
    std::string lan = eng::World::current().prefs().getString(MainContainer::lan);
    // A stored value that is neither language also counts as EN.
    return lan == MainContainer::CHS ? MainContainer::CHS : MainContainer::EN;
}

void DicStringMgr::loadDictData() {
    // Recorded before the read, so that a failed load also counts as done for this folder and
    // language.
    readFor = readKey();
    if (auto text = Utility::loadText("dic_string")) ReloadStringData(*text, false);
}

void DicStringMgr::ReloadStringData(const std::string& strContent, bool isReplaceOrAppend) {
    auto complain = [](const std::string& why) {
        if (eng::World::exists()) eng::World::current().log().line("error in dic_string: " + why);
    };
    std::string error;
    std::vector<DicString> entries = Utility::JsonToClasses<DicString>(strContent, &error);
    if (!error.empty()) return complain(error);
    if (!isReplaceOrAppend) stringMap.clear();
    // The map copies the key before the assignment moves the entry, so MainKey is still intact
    // when it is read.
    for (DicString& d : entries)
        if (!d.MainKey.empty()) stringMap[d.MainKey] = std::move(d); // keyless entries are skipped
    // The whole map is tested, so appending only keyless entries to a filled dictionary logs
    // nothing.
    if (stringMap.empty()) complain("no entry has a MainKey");
}

} // namespace game
