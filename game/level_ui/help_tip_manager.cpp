#include "game/level_ui/help_tip_manager.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/button_id.h"
#include "game/shell/main_container.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"
#include <iterator>
#include <stdexcept>

namespace game {

void HelpTipManager::describe(eng::TypeBuilder<HelpTipManager>& t) {
    using H = HelpTipManager;
    t.field("getWhiteCanvas", &H::getWhiteCanvas)
        .field("getBarrierCanvas", &H::getBarrierCanvas)
        .field("getBlueCanvas", &H::getBlueCanvas)
        .field("getBlackHoleCanvas", &H::getBlackHoleCanvas)
        .field("getWhiteText1", &H::getWhiteText1)
        .field("getWhiteText2", &H::getWhiteText2)
        .field("getBarrierText1", &H::getBarrierText1)
        .field("getBlueText1", &H::getBlueText1)
        .field("getBlueText2", &H::getBlueText2)
        .field("getPlanetText1", &H::getPlanetText1)
        .field("curTipState", &H::curTipState)
        .method("CloseWhite", &H::CloseWhite)
        .method("CloseBarrier", &H::CloseBarrier)
        .method("CloseBlue", &H::CloseBlue)
        .method("CloseBlackHole", &H::CloseBlackHole)
        .method("SetTextLan", &H::SetTextLan);
}

void HelpTipManager::onCreated() {
    claimInstance();
    ButtonId::Bind(object(), *this, [this](const std::string& id) { ButtonDown(id); });
    LevelHooks::ShowTipPanel = [](const std::string& type) { _instance()->ShowTipPanel(type); };
}

void HelpTipManager::onStarted() {
    for (auto* panel : {getWhiteCanvas.get(), getBarrierCanvas.get(), getBlueCanvas.get(),
                        getBlackHoleCanvas.get()})
        Utility::DisableCanvas(panel);
    SetTextLan();
}

void HelpTipManager::SetTextLan() {
    eng::Text* labels[] = {getWhiteText1.get(), getWhiteText2.get(), getBarrierText1.get(),
                           getBlueText1.get(),  getBlueText2.get(),  getPlanetText1.get()};
    const char* keys[] = {MainContainer::getWhiteText1,   MainContainer::getWhiteText2,
                          MainContainer::getBarrierText1, MainContainer::getBlueText1,
                          MainContainer::getBlueText2,    MainContainer::getPlanetText1};
    for (eng::Text* label : labels)
        if (!label) return;
    const auto& font = FontManager::_instance()->curFont;
    for (size_t i = 0; i < std::size(labels); ++i) {
        labels[i]->text = DicStringMgr::getText(keys[i]);
        labels[i]->font = font;
    }
}

void HelpTipManager::ShowTipPanel(const std::string& type) {
    struct Tip {
        const char* type;
        eng::CanvasGroup* panel;
        TipState state;
    };
    const Tip tips[] = {
        {MainContainer::getWhite, getWhiteCanvas.get(), TipState::White},
        {MainContainer::getBarrier, getBarrierCanvas.get(), TipState::Barrier},
        {MainContainer::getBlue, getBlueCanvas.get(), TipState::Blue},
        {MainContainer::getBlackHole, getBlackHoleCanvas.get(), TipState::BlackHole}};
    for (const Tip& tip : tips) {
        if (type != tip.type) continue;
        if (!tip.panel) throw std::runtime_error("no panel for the tip " + type);
        if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = true;
        Utility::ShowCanvas(tip.panel, 0);
        curTipState = tip.state;
        return;
    }
}

void HelpTipManager::ButtonDown(const std::string& type) {
    if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = false;
    if (type == "closeGetWhite")
        CloseWhite();
    else if (type == "closeGetBarrier")
        CloseBarrier();
    else if (type == "closeGetBlue")
        CloseBlue();
    else if (type == "closeGetBlackHole")
        CloseBlackHole();
}

void HelpTipManager::CloseWhite() {
    Close(getWhiteCanvas.get(), MainContainer::getWhite);
}

void HelpTipManager::CloseBarrier() {
    Close(getBarrierCanvas.get(), MainContainer::getBarrier);
}

void HelpTipManager::CloseBlue() {
    Close(getBlueCanvas.get(), MainContainer::getBlue);
}

void HelpTipManager::CloseBlackHole() {
    Close(getBlackHoleCanvas.get(), MainContainer::getBlackHole);
}

void HelpTipManager::CloseTip(TipState tip) {
    switch (tip) {
    case TipState::White:
        CloseWhite();
        break;
    case TipState::Barrier:
        CloseBarrier();
        break;
    case TipState::Blue:
        CloseBlue();
        break;
    case TipState::BlackHole:
        CloseBlackHole();
        break;
    case TipState::None:
        break;
    }
}

void HelpTipManager::Close(eng::CanvasGroup* panel, const char* type) {
    world().time().timeScale = 1;
    AudioManager::_instance()->PlayClick();
    if (panel) {
        eng::Tweener& tw = world().tweens();
        eng::Ref<eng::CanvasGroup> hide(panel);
        tw.chain().append(tw.fade(panel, 0, 0)).appendCallback([hide] {
            Utility::DisableCanvas(hide.get());
        });
    }
    Save::_instance()->SaveHelpTip(type, 1);
}

} // namespace game
