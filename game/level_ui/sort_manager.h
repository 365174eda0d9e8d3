#pragma once
#include "engine/anim/timeline_player.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/base/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level_ui/drag_text.h"
#include <string>
#include <vector>

namespace game {

// The sentence puzzle of a word level: fills the cards with the chapter's words and, in the
// first frame every card rests in its own slot (or in an order the level also accepts), locks
// them, sounds the victory, plays the win animation and records the level as won.
//
// It answers a wrong sentence: each time the player leaves the cards in a new order that is
// not accepted, the cards in their right places glow green and the others rose for a moment,
// with a soft sound; every `hintAfter` wrong orders one more card settles into its own slot
// and stays locked there.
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
    // Other orders that read as well, each the card number in every slot, slot 1 first.
    std::vector<std::vector<int>> acceptedOrders;
    int hintAfter = 3;
    int wrongArrangements = 0;
    int hintsGiven = 0;

    static constexpr eng::Color kRight{0.62f, 0.91f, 0.69f, 1};
    static constexpr eng::Color kWrong{0.95f, 0.63f, 0.66f, 1};
    static constexpr eng::Color kLocked{1, 0.85f, 0.54f, 1};

    static void describe(eng::TypeBuilder<SortManager>& t);

    void Init();
    void SetTextsLanguage();
    void PlayMelody(const std::string& name);

    void onStarted() override;
    void tick() override;

  private:
    void win();
    std::vector<int> arrangement() const;
    void answerWrong(const std::vector<int>& bySlot);
    void giveHint(const std::vector<int>& bySlot);
    struct Tint {
        eng::Ref<eng::Image> image;
        eng::Color shown, base;
    };
    eng::Task showAnswer(std::vector<Tint> tints);
    std::vector<int> judged_;
    std::vector<eng::Color> baseColors_;
    eng::SequenceId answer_{};
};

} // namespace game
