#include "game/shell/language_policy.h"
#include "game/shell/game_constant.h"
#include "game/shell/main_container.h"

namespace game {

void AllowEnglish(bool allowed) {
    GameConstant::DebugForForbidLanguage_EN = !allowed;
    GameConstant::DebugFor_OnlyOneLanguage = !allowed;
}

bool EnglishAllowed() {
    return !GameConstant::DebugForForbidLanguage_EN && !GameConstant::DebugFor_OnlyOneLanguage;
}

std::optional<std::string> TakeLanguageFlag(std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        size_t taken = 1;
        if (args[i] == "--lan") {
            if (i + 1 >= args.size()) return "--lan needs CHS or EN";
            value = args[i + 1];
            taken = 2;
        } else if (args[i].rfind("--lan=", 0) == 0) {
            value = args[i].substr(6);
        } else {
            continue;
        }
        if (value != MainContainer::CHS && value != MainContainer::EN)
            return "--lan expects CHS or EN, not \"" + value + "\"";
        AllowEnglish(value == MainContainer::EN);
        args.erase(args.begin() + static_cast<long>(i),
                   args.begin() + static_cast<long>(i + taken));
        --i;
    }
    return std::nullopt;
}

} // namespace game
