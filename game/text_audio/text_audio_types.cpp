/*
 * Registers the font, audio and dictionary label behaviours by name and connects LevelMusic to the
 * audio manager, once per process.
 */
#include "game/text_audio/text_audio_types.h"
#include "engine/assets/fields.h"
#include "game/shell/level_music.h"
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
    r.add<FontManager>("FontManager");
    r.add<AudioManager>("AudioManager");
    r.add<MusicChannel>("MusicChannel");
    r.add<EffectChannel>("EffectChannel");
    r.add<DicText>("DicText");
    // The lambda captures nothing and looks the manager up on each call, so it holds no pointer to
    // a particular AudioManager.
    LevelMusic::Play = [](float fadeTime, const std::string& levelName) {
        AudioManager::_instance()->PlayMusic(fadeTime, levelName);
    };
}

} // namespace game
