#include "game/text_audio/text_audio_types.h"
#include "engine/assets/fields.h"
#include "game/text_audio/audio_channel.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_text.h"
#include "game/text_audio/font_manager.h"

namespace game {

void registerTextAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Registry& r = eng::Registry::get();
    r.add<FontManager>("FontManager")
        .field("font_en", &FontManager::font_en)
        .field("font_chs", &FontManager::font_chs)
        .field("curFont", &FontManager::curFont)
        .method("PreLoadFonts", &FontManager::PreLoadFonts)
        .method("SetCurFont", &FontManager::SetCurFont)
        .method("Init", &FontManager::Init);
    r.add<AudioManager>("AudioManager")
        .field("ResourcesDirBGM", &AudioManager::ResourcesDirBGM)
        .field("ResourcesDirEffect", &AudioManager::ResourcesDirEffect)
        .field("initEffectVolume", &AudioManager::initEffectVolume)
        .field("initBgmVolume", &AudioManager::initBgmVolume)
        .field("fading", &AudioManager::fading)
        .field("volSave", &AudioManager::volSave)
        .field("fadeStep", &AudioManager::fadeStep)
        .field("state", &AudioManager::state)
        .method("PlayBGM", &AudioManager::PlayBGM)
        .method("PlayMusicByFade", &AudioManager::PlayMusicByFade)
        .method("PlayClick", &AudioManager::PlayClick)
        .method("InitVolume", &AudioManager::InitVolume)
        .method("PreLoadAudios", &AudioManager::PreLoadAudios);
    r.add<MusicChannel>("MusicChannel").field("clip", &MusicChannel::clip);
    r.add<EffectChannel>("EffectChannel");
    r.add<DicText>("DicText").field("key", &DicText::key);
}

} // namespace game
