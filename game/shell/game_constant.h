#pragma once
#include <cstdint>

namespace game {

// The languages the texts were written for, and this build's language policy: one language,
// Simplified Chinese. The texts themselves pick their language in DicStringMgr::getLanSorts.
struct GameConstant {
    enum GAME_LAN : int32_t {
        LAN_EN = 0,
        LAN_CN = 1,
        LAN_CNT = 2,
        LAN_JAP = 3,
        LAN_NONE = 99,
    };

    static inline bool DebugForForbidLanguage_TW = true;
    static inline bool DebugForForbidLanguage_EN = true;
    static inline bool DebugForForbidLanguage_CN = false;
    static inline bool DebugFor_OnlyOneLanguage = true;
};

} // namespace game
