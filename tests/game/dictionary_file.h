#pragma once
// The expected texts, read straight from the shipped dictionary file rather than through the
// game's look-up: a key missing from the file must fail a test, not agree with the game's
// placeholder.
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace dictfile {

struct Entry {
    std::string chs, en;
};

inline const std::map<std::string, Entry>& Entries() {
    static const std::map<std::string, Entry> entries = [] {
        std::map<std::string, Entry> out;
        std::ifstream in(std::string(GD_ASSET_DIR) + "/ExcelData/dic_string.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json all = nlohmann::json::parse(text.str(), nullptr, false);
        if (!all.is_array()) return out;
        for (const auto& e : all)
            if (e.is_object() && e.value("MainKey", "") != "")
                out[e["MainKey"]] = {e.value("CHS", ""), e.value("EN", "")};
        return out;
    }();
    return entries;
}

// The text of `key` in the file; a failure and a text no label can show when the key is
// missing or empty there.
inline std::string Text(const std::string& key, const std::string& lan = "CHS") {
    auto it = Entries().find(key);
    std::string text;
    if (it != Entries().end()) text = lan == "EN" ? it->second.en : it->second.chs;
    if (text.empty()) {
        ADD_FAILURE() << "the dictionary file has no " << lan << " text for \"" << key << "\"";
        return "<no text for " + key + ">";
    }
    return text;
}

} // namespace dictfile
