/*
 * Opens, closes and remembers the first-time tips, all driven by one table that ties a type
 * string, a close-button id, a panel and a state together. ShowTipPanel finds a row by type, shows
 * its panel and sets the row's bit in open_. The buttons, the back key and the CloseX methods all
 * end in Close, which clears the bit, hides the panel and stores the tip's flag. Several tips can
 * be open at once, so time is let go only through checks on what is still open. tick handles the
 * other way out, a level that changes under an open tip.
 */
#include "game/level_ui/help_tip_manager.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/level_ui/button_id.h"
#include "game/level_ui/resume_grace.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"
#include <iterator>
#include <stdexcept>

namespace game {

// CloseWhite to CloseWave pick their row by position, so the order here must match theirs. A row's
// position is not its state's number: None takes 4 in the enum, so Clock sits in row 4 but has
// state 5.
const HelpTipManager::Tip HelpTipManager::kTips[8] = {
    {MainContainer::getWhite, "closeGetWhite", &HelpTipManager::getWhiteCanvas, TipState::White},
    {MainContainer::getBarrier, "closeGetBarrier", &HelpTipManager::getBarrierCanvas,
     TipState::Barrier},
    {MainContainer::getBlue, "closeGetBlue", &HelpTipManager::getBlueCanvas, TipState::Blue},
    {MainContainer::getBlackHole, "closeGetBlackHole", &HelpTipManager::getBlackHoleCanvas,
     TipState::BlackHole},
    {MainContainer::getClock, "closeGetClock", &HelpTipManager::getClockCanvas, TipState::Clock},
    {MainContainer::getPortal, "closeGetPortal", &HelpTipManager::getPortalCanvas,
     TipState::Portal},
    {MainContainer::getSphere, "closeGetSphere", &HelpTipManager::getSphereCanvas,
     TipState::Sphere},
    {MainContainer::getWave, "closeGetWave", &HelpTipManager::getWaveCanvas, TipState::Wave},
};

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
        .field("getClockCanvas", &H::getClockCanvas)
        .field("getPortalCanvas", &H::getPortalCanvas)
        .field("getSphereCanvas", &H::getSphereCanvas)
        .field("getWaveCanvas", &H::getWaveCanvas)
        .field("getClockText1", &H::getClockText1)
        .field("getPortalText1", &H::getPortalText1)
        .field("getSphereText1", &H::getSphereText1)
        .field("getWaveText1", &H::getWaveText1)
        .field("curTipState", &H::curTipState)
        .method("CloseWhite", &H::CloseWhite)
        .method("CloseBarrier", &H::CloseBarrier)
        .method("CloseBlue", &H::CloseBlue)
        .method("CloseBlackHole", &H::CloseBlackHole)
        .method("CloseClock", &H::CloseClock)
        .method("ClosePortal", &H::ClosePortal)
        .method("CloseSphere", &H::CloseSphere)
        .method("CloseWave", &H::CloseWave)
        .method("SetTextLan", &H::SetTextLan);
}

// The hook captures nothing and looks the instance up when it is called, so it reaches whichever
// manager has claimed the place by then.
void HelpTipManager::onCreated() {
    claimInstance();
    ButtonId::Bind(object(), *this, [this](const std::string& id) { ButtonDown(id); });
    LevelHooks::ShowTipPanel = [](const std::string& type) { _instance()->ShowTipPanel(type); };
    ResumeGrace::Hook();
}

// Panels start hidden however the scene was authored; no bit is set in open_ yet, so the two agree
// from the start.
void HelpTipManager::onStarted() {
    for (const Tip& tip : kTips)
        Utility::DisableCanvas((this->*tip.panel).get());
    SetTextLan();
}

void HelpTipManager::tick() {
    // A tip belongs to the level it opened in. One still open when that level goes (switched
    // by something other than the tip's own buttons) is put away unseen, so the next level
    // does not start frozen.
    if (!open_ || openedIn_.get() == LevelManager::_instance()->cur_level.get()) return;
    // Walks the bits rather than curTipState, which names just the last tip opened. Close is
    // passed over on purpose of the result: no click sounds and no flag is stored, so a tip put
    // away here does not become seen.
    for (const Tip& tip : kTips)
        if (IsOpen(tip.state)) Utility::DisableCanvas((this->*tip.panel).get());
    open_ = 0;
    // Time is set straight to full speed here, without the eased return that Close asks for, and
    // left alone while a pausing panel is up.
    if (!ResumeGrace::PausingPanelOpen()) world().time().timeScale = 1;
}

// Needs no manager instance, as it reads the preferences of the current world. A missing key and a
// stored value other than 1 both give false.
bool HelpTipManager::Seen(const std::string& type) {
    eng::Preferences& prefs = eng::World::current().prefs();
    // A flag of another type (a hand-edited file) counts as not seen.
    return prefs.hasKey(type) && prefs.getInt(type) == 1;
}

// Fills two groups of labels under different rules. The four later ones are written one by one and
// a missing one is skipped; the first six are written together or not at all. The later group must
// come first, because the check on the six can leave the method early.
void HelpTipManager::SetTextLan() {
    eng::Text* labels[] = {getWhiteText1.get(), getWhiteText2.get(), getBarrierText1.get(),
                           getBlueText1.get(),  getBlueText2.get(),  getPlanetText1.get()};
    // Paired with labels by index, so both arrays must keep the same order and length.
    const char* keys[] = {MainContainer::getWhiteText1,   MainContainer::getWhiteText2,
                          MainContainer::getBarrierText1, MainContainer::getBlueText1,
                          MainContainer::getBlueText2,    MainContainer::getPlanetText1};
    const auto& font = FontManager::_instance()->curFont;
    // The later tips' labels are filled each on its own.
    const std::pair<eng::Text*, const char*> later[] = {{getClockText1.get(), "getClock_1"},
                                                        {getPortalText1.get(), "getPortal_1"},
                                                        {getSphereText1.get(), "getSphere_1"},
                                                        {getWaveText1.get(), "getWave_1"}};
    for (auto [label, key] : later) {
        if (!label) continue;
        label->text = DicStringMgr::getText(key);
        label->font = font;
    }
    // One missing label out of the six returns before any of them is touched, so the loop below
    // can use each pointer unchecked.
    for (eng::Text* label : labels)
        if (!label) return;
    for (size_t i = 0; i < std::size(labels); ++i) {
        labels[i]->text = DicStringMgr::getText(keys[i]);
        labels[i]->font = font;
    }
}

// Shows the panel and records it as open, but does not stop time itself; that is left to the
// caller. A type that matches no row does nothing. The panel is checked before any state changes,
// so a throw leaves the manager as it was.
void HelpTipManager::ShowTipPanel(const std::string& type) {
    for (const Tip& tip : kTips) {
        if (type != tip.type) continue;
        eng::CanvasGroup* panel = (this->*tip.panel).get();
        if (!panel) throw std::runtime_error("no panel for the tip " + type);
        // The level menus read this flag each frame and switch to their Help state, which turns
        // the back key into a close of the tip.
        if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = true;
        Utility::ShowCanvas(panel, 0);
        // Holds one tip, the last one opened, and Close does not reset it. The back key closes
        // this one, even when its own button has closed it already.
        curTipState = tip.state;
        // One bit per state number: Clock is 5, so it sets bit 5, the value 32. Opening the same
        // tip twice leaves one bit, and one close clears it.
        open_ |= 1u << static_cast<int>(tip.state);
        // One level is kept for all open tips; tick compares it with the current level to notice a
        // switch.
        openedIn_ = LevelManager::_instance()->cur_level;
        return;
    }
}

// Matches ids such as "closeGetBlue" against the closeId column; an id found in no row closes
// nothing.
void HelpTipManager::ButtonDown(const std::string& type) {
    if (GameManager* referee = GameManager::_instance()) referee->showHelpTip = false;
    for (const Tip& tip : kTips)
        if (type == tip.closeId) Close(tip);
}

// These closers are registered by name in describe. Each index is a row of kTips, not a TipState
// value.
void HelpTipManager::CloseWhite() {
    Close(kTips[0]);
}

void HelpTipManager::CloseBarrier() {
    Close(kTips[1]);
}

void HelpTipManager::CloseBlue() {
    Close(kTips[2]);
}

void HelpTipManager::CloseBlackHole() {
    Close(kTips[3]);
}

void HelpTipManager::CloseClock() {
    Close(kTips[4]);
}

void HelpTipManager::ClosePortal() {
    Close(kTips[5]);
}

void HelpTipManager::CloseSphere() {
    Close(kTips[6]);
}

void HelpTipManager::CloseWave() {
    Close(kTips[7]);
}

// No row carries None, so passing it runs through the table without a match.
void HelpTipManager::CloseTip(TipState tip) {
    for (const Tip& t : kTips)
        if (t.state == tip) Close(t);
}

// Can be called for a tip that is not open, so it first notes whether the bit was set. With White
// and Barrier open, open_ is 3; closing White leaves 2, and AnyOpen still answers true. The bit
// goes before ResumeGrace is asked, so this tip no longer counts as open by then.
void HelpTipManager::Close(const Tip& tip) {
    uint32_t bit = 1u << static_cast<int>(tip.state);
    bool wasOpen = open_ & bit;
    open_ &= ~bit;
    // Another tip or the pause panel still open keeps the game stopped; a tip closed again
    // (the back key after its button) leaves running time alone.
    eng::Time& time = world().time();
    // A real close goes through the eased return. A repeated close sets full speed only when
    // nothing pauses the game and no easing is under way, as writing 1 then would cut the easing
    // short.
    if (wasOpen)
        ResumeGrace::Resume();
    else if (!ResumeGrace::PausingPanelOpen() && !time.easingIn())
        time.timeScale = 1;
    AudioManager::_instance()->PlayClick();
    // Hidden at once: a zero-length fade on the tweener would wait for time to run, and
    // time stays stopped while another tip is open.
    Utility::DisableCanvas((this->*tip.panel).get());
    // Stored on a repeated close too, which just writes the same 1 again.
    Save::_instance()->SaveHelpTip(tip.type, 1);
}

} // namespace game
