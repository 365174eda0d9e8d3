#pragma once
#include <string>
#include <unordered_map>

namespace eng {
template <class T> class JsonRecords;
}

namespace game {

// One entry of the text dictionary.
struct DicString {
    std::string MainKey;
    std::string CHS;
    std::string EN;

    // The data file's members are named as the fields; a missing one leaves its text empty.
    static const eng::JsonRecords<DicString>& Records();
};

// Every text the player reads, by key, from "ExcelData/dic_string". Loaded on the first
// look-up and kept for the run. While it holds nothing (the file missing, broken or without
// entries) it is read again only once the language or the asset folder changes: a useless file
// costs one read and one log line, not one of each per look-up.
class DicStringMgr {
  public:
    static inline std::unordered_map<std::string, DicString> stringMap;
    // The asset folder and language of the last read; empty before the first.
    static inline std::string readFor;

    // The key's text in the language in force, or "@_ " + key when the key is unknown.
    static std::string getText(const std::string& strKey);
    // The key's entry, or null; valid until the dictionary is reloaded.
    static const DicString* getDicString(const std::string& strKey);
    // Simplified Chinese whatever the player chose, unless the language policy lets English in.
    static std::string getLanSorts();
    static void loadDictData();
    // Parses a JSON array of entries; false replaces the dictionary, true adds to it. A later
    // entry wins over an earlier one with the same key. Text that does not parse is logged
    // and changes nothing.
    static void ReloadStringData(const std::string& strContent, bool isReplaceOrAppend);
};

} // namespace game
