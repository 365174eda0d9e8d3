#pragma once
#include "engine/anim/timeline_player.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level_ui/drag_text.h"
#include <string>
#include <vector>

namespace game {

// The sentence puzzle of a word level: fills the cards with the chapter's words and, in the
// first frame every card rests in its own slot, locks them, sounds the victory, plays the
// win animation and records the level as won.
class SortManager : public eng::Behaviour {
  public:
    std::vector<eng::Ref<DragText>> Texts;
    std::vector<eng::Ref<eng::Text>> texLan;
    eng::Ref<eng::Object> TextsGo;
    bool hasPlayAnim = false;
    bool isWin = false;
    eng::Ref<eng::TimelinePlayer> winAnim;
    std::string levelName;
    std::string chapter;
    std::vector<eng::Ref<eng::Image>> handImages;

    static void describe(eng::TypeBuilder<SortManager>& t);

    void Init();
    void SetTextsLanguage();
    void PlayMelody(const std::string& name);

    void onStarted() override;
    void tick() override;

  private:
    void win();
};

} // namespace game
