#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// The build's language policy, kept in GameConstant's flags. By default Chinese only; with
// English allowed the player's stored choice picks the language of every text.
void AllowEnglish(bool allowed);
bool EnglishAllowed();

// Takes "--lan CHS" or "--lan EN" (also "--lan=EN") out of a command line and applies it:
// CHS keeps Chinese only, EN lets the player choose English. Gives the one-line complaint
// for a value that is neither.
std::optional<std::string> TakeLanguageFlag(std::vector<std::string>& args);

// The line the game adds to the driver's --help.
inline constexpr const char* kLanguageFlagHelp =
    "  --lan CHS|EN                language policy: CHS shows Chinese only (the default), EN "
    "lets the player pick English in the settings\n";

} // namespace game
