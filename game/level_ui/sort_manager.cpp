/*
 * Runs the word puzzle by reading the cards' slots each tick and comparing that order with the
 * accepted ones. Init gathers the cards, and index i in Texts and in baseColors_ means the same
 * card. An accepted order goes to win, once; a new order that is not accepted goes to answerWrong,
 * which tints the cards and at intervals calls giveHint. judged_ keeps the last order dealt with,
 * so a board at rest is not answered again every tick.
 */
#include "game/level_ui/sort_manager.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/level_ui/sentence_order.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

void SortManager::describe(eng::TypeBuilder<SortManager>& t) {
    t.field("TextsGo", &SortManager::TextsGo)
        .field("winAnim", &SortManager::winAnim)
        .field("acceptedOrders", &SortManager::acceptedOrders)
        .field("hintAfter", &SortManager::hintAfter)
        .field("wrongArrangements", &SortManager::wrongArrangements)
        .field("hintsGiven", &SortManager::hintsGiven);
}

void SortManager::onStarted() {
    Init();
}

void SortManager::Init() {
    Texts.clear();
    for (DragText* card : world().findObjectsOfType<DragText>())
        Texts.emplace_back(card);
    LevelManager::_instance()->levelName = LevelNameOf(object().root()->name);
    levelName = LevelManager::_instance()->levelName;
    auto parts = SplitName(levelName);
    chapter = parts.size() > 1 ? parts[1] : "";
    texLan.clear();
    handImages.clear();
    baseColors_.clear();
    for (auto& card : Texts) {
        auto* image = card->object().get<eng::Image>();
        // A card without an image still gets an entry, which keeps baseColors_ in step with Texts.
        baseColors_.push_back(image ? image->color : eng::Color{});
        texLan.emplace_back(card->object().getInChildren<eng::Text>());
        if (eng::Object* hand = card->object().find("handImage"))
            if (auto* image = hand->get<eng::Image>()) handImages.emplace_back(image);
    }
    SetTextsLanguage();
}

void SortManager::SetTextsLanguage() {
    for (auto& label : texLan) {
        if (!label) continue;
        eng::Object* card = label->object().parent();
        auto parts = SplitName(card ? card->name : "");
        std::string number = parts.size() > 1 ? parts[1] : "";
        // The number comes from the card object's name, not from Tex_num: chapter "3" and number
        // "2" look up "sort_3_2".
        label->text = DicStringMgr::getText("sort_" + chapter + "_" + number);
        label->font = FontManager::_instance()->curFont;
    }
}

void SortManager::PlayMelody(const std::string& name) {
    AudioManager::_instance()->PlayEffect(name);
}

std::vector<int> SortManager::arrangement() const {
    std::vector<std::pair<int, int>> places;
    for (const auto& card : Texts) {
        if (!card) continue;
        // One card that is not fixed empties the whole order, which tick takes as no answer yet.
        if (!card->IsFixed) return {};
        places.emplace_back(card->Tex_num, card->FixedColNumber);
    }
    return ArrangementOf(places);
}

void SortManager::tick() {
    // Judged only while every card rests, one card a slot: a card pushed by a drag learns its
    // new slot a frame later.
    std::vector<int> bySlot = arrangement();
    isWin = IsAccepted(bySlot, acceptedOrders);
    if (hasPlayAnim) return;
    if (isWin) {
        win();
        return;
    }
    // An empty order leaves judged_ alone, so lifting a card and putting it back in the same slot
    // does not count as another wrong answer.
    if (bySlot.empty() || bySlot == judged_) return;
    // The first resting order is the one the level starts with, not the player's answer.
    bool started = !judged_.empty();
    // Stored before answering, so each change is answered once: {2,1,3} at the start is only
    // remembered, and a later {2,3,1} is answered on the first tick it rests.
    judged_ = bySlot;
    if (started) answerWrong(bySlot);
}

void SortManager::answerWrong(const std::vector<int>& bySlot) {
    ++wrongArrangements;
    AudioManager::_instance()->PlayEffect("sortWrong");
    std::vector<int> closest = ClosestOrder(bySlot, acceptedOrders);
    std::vector<Tint> tints;
    for (size_t i = 0; i < Texts.size() && i < baseColors_.size(); ++i) {
        DragText* card = Texts[i].get();
        if (!card || !card->CanDrag) continue;
        auto* image = card->object().get<eng::Image>();
        if (!image) continue;
        // bySlot is not empty here, so the slot numbers run from 1 to n and the subtraction cannot
        // wrap. With closest {1,2,3}, card 2 in slot 3 is compared with 3 and shown as wrong.
        size_t slot = static_cast<size_t>(card->FixedColNumber - 1);
        bool right = slot < closest.size() && closest[slot] == card->Tex_num;
        tints.push_back({image, right ? kRight : kWrong, baseColors_[i]});
    }
    // The earlier answer is stopped first, or its fade back would run over the new tints. The
    // colours to return to come from baseColors_, because the images may still be tinted.
    stopSequence(answer_);
    answer_ = startSequence(showAnswer(std::move(tints)));
    // With hintAfter at 3, hints come on wrong orders 3, 6, 9 and so on. Zero or less turns them
    // off and also keeps the remainder from dividing by zero.
    if (hintAfter > 0 && wrongArrangements % hintAfter == 0) giveHint(bySlot);
}

eng::Task SortManager::showAnswer(std::vector<Tint> tints) {
    eng::Tweener& tw = world().tweens();
    for (const Tint& t : tints)
        if (t.image) tw.color(t.image.get(), t.shown, 0.12f);
    // The tints are started but not awaited, so this wait includes their 0.12 seconds. The image
    // references are tested again afterwards, as cards can go away meanwhile.
    co_await eng::seconds(1.4f);
    // A card locked as a hint meanwhile keeps its own colour.
    for (const Tint& t : tints)
        if (t.image && t.image->color == t.shown) tw.color(t.image.get(), t.base, 0.5f);
}

void SortManager::giveHint(const std::vector<int>& bySlot) {
    // Indexed by card number, not by slot: card n is at n - 1. A card that cannot be dragged
    // counts as locked, which includes those settled by earlier hints.
    std::vector<bool> locked(bySlot.size(), false);
    for (auto& card : Texts)
        if (card && !card->CanDrag && card->Tex_num >= 1 &&
            static_cast<size_t>(card->Tex_num) <= locked.size())
            locked[static_cast<size_t>(card->Tex_num - 1)] = true;
    int slot = NextHintSlot(bySlot, locked);
    if (slot == 0) return;
    DragText* own = nullptr;
    DragText* occupant = nullptr;
    for (auto& card : Texts) {
        if (!card) continue;
        if (card->Tex_num == slot) own = card.get();
        if (card->FixedColNumber == slot) occupant = card.get();
    }
    if (!own || !occupant || own == occupant) return;
    // Read before either card moves, since the occupant needs the slot the own card is leaving.
    // For {3,1,2} the hint is slot 1: card 3 goes to slot 2, card 1 to slot 1, giving {1,3,2}.
    int from = own->FixedColNumber;
    // The two cards trade places at once; their boxes confirm the slots in the next frames.
    occupant->ForcedChangePos(from);
    occupant->FixedColNumber = from;
    own->ForcedChangePos(slot);
    own->FixedColNumber = slot;
    own->CanDrag = false;
    if (auto* button = own->object().get<eng::Button>()) button->interactable = false;
    if (auto* image = own->object().get<eng::Image>()) world().tweens().color(image, kLocked, 0.3f);
    AudioManager::_instance()->PlayEffect("sortHint");
    ++hintsGiven;
    // Marks the hint's own swap as judged, so it is not counted as a wrong answer by the player.
    // If the swap completes an accepted order, the next tick still wins, because that test comes
    // before judged_.
    judged_ = arrangement();
}

void SortManager::win() {
    AudioManager::_instance()->PlayEffect("VictoryB");
    for (auto& card : Texts) {
        if (!card) continue;
        card->CanDrag = false;
        if (auto* button = card->object().get<eng::Button>()) button->interactable = false;
    }
    for (auto& hand : handImages)
        world().tweens().fade(hand.get(), 0, 1);
    if (winAnim) winAnim->play();
    // Stops tick from coming here again; without it the sound, the animation and the save would
    // repeat every tick while the order stays accepted.
    hasPlayAnim = true;
    Save::_instance()->SaveLevel();
}

} // namespace game
