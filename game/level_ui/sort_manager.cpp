#include "game/level_ui/sort_manager.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/ui/selectable.h"
#include "engine/world/world.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/save.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

void SortManager::describe(eng::TypeBuilder<SortManager>& t) {
    t.field("TextsGo", &SortManager::TextsGo).field("winAnim", &SortManager::winAnim);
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
    for (auto& card : Texts) {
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
        label->text = DicStringMgr::getText("sort_" + chapter + "_" + number);
        label->font = FontManager::_instance()->curFont;
    }
}

void SortManager::PlayMelody(const std::string& name) {
    AudioManager::_instance()->PlayEffect(name);
}

void SortManager::tick() {
    isWin = true;
    for (auto& card : Texts) {
        if (!card) continue;
        if (card->Tex_num != card->FixedColNumber || !card->IsFixed) {
            isWin = false;
            break;
        }
    }
    if (isWin && !hasPlayAnim) win();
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
    hasPlayAnim = true;
    Save::_instance()->SaveLevel();
}

} // namespace game
