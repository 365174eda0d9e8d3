/*
 * Finds the widgets of the settings panel, switches between its option, about and language pages,
 * and passes the player's choices on to the audio, the preferences and the save. Button names
 * arrive as strings in SettingsButtonDown, which picks the step for each. Clearing the save and
 * unlocking take two presses: askFirst stores the action, and confirmed takes it out and carries
 * it out. Volumes flow both ways, from the audio into the sliders when the panel opens and from
 * the sliders back to the audio on later ticks. findObjects has to run before the rest.
 */
#include "game/menus/start_settings_panel.h"
#include "engine/io/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/menus/start_ui_manager.h"
#include "game/objects/for_test.h"
#include "game/shell/level_manager.h"
#include "game/shell/main_container.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_text.h"

namespace game {

namespace {
// Switches a toggle on and its siblings off, quietly: only the player's own clicks reach the
// controller, and a group on a hidden panel does not switch the others off by itself.
void switchOn(eng::Toggle* t) {
    if (!t) return;
    t->setIsOn(true, false);
    // Siblings are the direct children of the same parent that carry a toggle. A toggle without a
    // parent is switched on and nothing else changes.
    if (eng::Object* parent = t->object().parent())
        for (auto& child : parent->children())
            if (auto* other = child->get<eng::Toggle>(); other && other != t)
                other->setIsOn(false, false);
}
} // namespace

// The order of the lookups matters: the pages are found before the widgets under them, and each
// slider before its own fill image, because the later searches start from the earlier results.
void StartSettingsPanel::findObjects() {
    settingsPanel = menu_.object().find("SettingsPanel");
    eng::Object* panel = settingsPanel.get();
    optionPanel = panel ? panel->find("zone/OptionPanel") : nullptr;
    optionToggle = below<eng::Toggle>(panel, "TopToggles/OptionToggle");
    aboutToggle = below<eng::Toggle>(panel, "TopToggles/AboutToggle");
    lanToggle = below<eng::Toggle>(panel, "TopToggles/LanToggle");
    bgmSlider = below<eng::Slider>(optionPanel.get(), "bgmSlider");
    bgmFillImage = below<eng::Image>(bgmSlider ? &bgmSlider->object() : nullptr, "FillImage");
    music_effectSlider = below<eng::Slider>(optionPanel.get(), "effectSlider");
    music_effectFillImage = below<eng::Image>(
        music_effectSlider ? &music_effectSlider->object() : nullptr, "FillImage");
    musicText = below<eng::Text>(optionPanel.get(), "MusicText");
    soundText = below<eng::Text>(optionPanel.get(), "SoundText");
    quitText = below<eng::Text>(optionPanel.get(), "QuitGame/Text");
    AboutScrollView = panel ? panel->find("zone/AboutScrollView") : nullptr;
    nameText = below<eng::Text>(AboutScrollView.get(), "Viewport/Content/NameText");
    LanScrollView = panel ? panel->find("zone/LanScrollView") : nullptr;
    lanBox = LanScrollView ? LanScrollView->find("Viewport/Content") : nullptr;
    confirmPanel = panel ? panel->find("ConfirmPanel") : nullptr;
}

void StartSettingsPanel::InitSettingsStatus() {
    closeConfirm();
    setActive(optionPanel.get(), false);
    switchOn(optionToggle.get());
    eng::Preferences& prefs = menu_.world().prefs();
    // EN stands in when no language has been stored yet.
    std::string lan =
        prefs.hasKey(MainContainer::lan) ? prefs.getString(MainContainer::lan) : MainContainer::EN;
    // The stored language value is also the name of its toggle's object under lanBox, so the two
    // have to stay the same.
    if (eng::Object* box = lanBox.get())
        if (eng::Object* t = box->find(lan)) switchOn(t->get<eng::Toggle>());
    // The diary button leads nowhere until the diary is in the scene.
    if (eng::Object* diary =
            settingsPanel ? settingsPanel->find("zone/OptionPanel/Dairy") : nullptr)
        diary->setActive(ExistsByName("DairyManager"));
    setActive(settingsPanel.get(), false);
}

// A stored 1 turns the flag on and any other stored number turns it off. Without the key the flag
// keeps the value it already has.
void StartSettingsPanel::InitNoBarrier() {
    const eng::Preferences& prefs = menu_.world().prefs();
    if (prefs.hasKey("NoBarrier")) ForTest::noBarrier = prefs.getInt("NoBarrier") == 1;
}

// Sets all three pages in one go, so the page shown before is hidden by the same call. Callers
// pass exactly one true.
void StartSettingsPanel::showPages(bool option, bool about, bool lan) {
    setActive(optionPanel.get(), option);
    setActive(AboutScrollView.get(), about);
    setActive(LanScrollView.get(), lan);
}

// Shared ending for the choices that change the save or the barrier flag. Callers make their
// change first, because the restart is the last thing done here.
void StartSettingsPanel::closeSettingsAndRebuild() {
    setActive(settingsPanel.get(), false);
    menu_.state = StartUIManager::UIState::Main;
    LevelManager::_instance()->RestartMainLevel();
}

// An unknown name gets as far as Click() and then matches no branch.
void StartSettingsPanel::SettingsButtonDown(const std::string& type) {
    Click();
    if (type == "Settings") {
        setActive(settingsPanel.get(), true);
        ClickSettingsButton();
        menu_.state = StartUIManager::UIState::Setting;
    } else if (type == "Option") {
        showPages(true, false, false);
    } else if (type == "About") {
        showPages(false, true, false);
    } else if (type == "Lan") {
        showPages(false, false, true);
    } else if (type == "Dairy") {
        // The state follows only a successful call. Otherwise the back key would be sent to
        // Esc_Dairy, and the select canvas would be disabled, with no diary open.
        if (CallByName("DairyManager", "EnableDairy")) {
            menu_.title.DisableSelectCanvas();
            menu_.state = StartUIManager::UIState::Dairy;
        }
    } else if (type == "Quit") {
        Esc_Setting();
    } else if (type == "QuitGame") {
        menu_.world().requestQuit();
    } else if (type == "ClearSave" || type == "Unlock") {
        askFirst(type);
    } else if (type == "ConfirmYes") {
        confirmed();
    } else if (type == "ConfirmNo") {
        closeConfirm();
    } else if (type == "NoBarrier" || type == "Normal") {
        // "NoBarrier" sets the flag and saves 1; "Normal" clears it and saves 0.
        bool on = type == "NoBarrier";
        ForTest::noBarrier = on;
        Save::_instance()->SaveTest(on ? 1 : 0);
        closeSettingsAndRebuild();
    }
}

// Both halves are needed: a panel left active in the scene with no stored action is not a
// question, and the back key then closes the settings as usual.
bool StartSettingsPanel::Confirming() const {
    return confirmPanel && confirmPanel->activeSelf() && !pending_.empty();
}

void StartSettingsPanel::askFirst(const std::string& action) {
    // Without its panel the question cannot be asked, so nothing is changed.
    if (!confirmPanel) {
        menu_.world().log().line("no confirm panel: \"" + action + "\" is not done");
        return;
    }
    // Stored before the panel is shown, so Confirming() holds as soon as the question is visible.
    pending_ = action;
    if (eng::Object* question = confirmPanel->find("Question"))
        if (auto* text = question->get<DicText>()) {
            // The label is given a key and not a finished text, so a later Refresh() can look the
            // wording up again after a change of language.
            text->key = action == "ClearSave" ? "confirm_clear_save" : "confirm_unlock";
            text->Refresh();
        }
    setActive(confirmPanel.get(), true);
}

// Emptying the action as well as hiding the panel means that a stray "ConfirmYes" afterwards finds
// nothing to do.
void StartSettingsPanel::closeConfirm() {
    pending_.clear();
    setActive(confirmPanel.get(), false);
}

void StartSettingsPanel::confirmed() {
    // Copied first, because closeConfirm empties pending_ and neither branch below would match.
    std::string action = pending_;
    closeConfirm();
    if (action == "ClearSave") {
        Save::_instance()->ClearSave();
        // Written after ClearSave, so the clearing cannot undo it. With 1 here and no "saveLevel"
        // stored, the next TapToStart plays the opening.
        menu_.world().prefs().setInt("isFirstIn", 1);
        closeSettingsAndRebuild();
    } else if (action == "Unlock") {
        Save::_instance()->Unlock();
        closeSettingsAndRebuild();
    }
}

void StartSettingsPanel::ClickSettingsButton() {
    // Opening the settings starts on the option page, whichever page was showing when they were
    // closed.
    showPages(true, false, false);
    switchOn(optionToggle.get());
    // switchOn is quiet and triggers no handler, so the sliders are loaded by a direct call.
    ClickOptionsButton();
    CallByName("DairyManager", "DrawAhead"); // a tap away
}

// Loads the current volumes into the sliders. This has to happen before ListenAudioOption runs on
// a tick, since that copies the other way and would overwrite the volumes with old slider
// positions.
void StartSettingsPanel::ClickOptionsButton() {
    AudioManager* audio = AudioManager::_instance();
    if (bgmSlider && audio->m_Bg) bgmSlider->setValue(audio->m_Bg->volume(), false);
    if (music_effectSlider && audio->m_effect)
        music_effectSlider->setValue(audio->m_effect->volume(), false);
}

// Polled from the menu's tick while the option panel is active in the scene. A slider at 0.3 gives
// a volume of 0.3 and a fill of 0.3; the fill follows even when the audio source is absent.
void StartSettingsPanel::ListenAudioOption() {
    AudioManager* audio = AudioManager::_instance();
    if (bgmSlider) {
        if (audio->m_Bg) audio->m_Bg->setVolume(bgmSlider->value);
        if (bgmFillImage) bgmFillImage->fillAmount = bgmSlider->value;
    }
    if (music_effectSlider) {
        if (audio->m_effect) audio->m_effect->setVolume(music_effectSlider->value);
        if (music_effectFillImage) music_effectFillImage->fillAmount = music_effectSlider->value;
    }
}

void StartSettingsPanel::Esc_Setting() {
    Click();
    // The back key over the question is its "cancel"; the settings stay open.
    if (Confirming()) {
        closeConfirm();
        return;
    }
    // ListenAudioOption applies the volumes without storing them, so they are saved here, when the
    // panel is closed.
    Save::_instance()->SaveAudioSettings(bgmSlider ? bgmSlider->value : 0,
                                         music_effectSlider ? music_effectSlider->value : 0);
    menu_.state = StartUIManager::UIState::Main;
    setActive(settingsPanel.get(), false);
    if (settingsPanel) menu_.startSequence(Utility::InactivePanel(settingsPanel.get(), 0.5f));
}

void StartSettingsPanel::ChangeLanButtonDown(const std::string& type) {
    eng::Preferences& prefs = menu_.world().prefs();
    // Picking the stored language again ends here, before any relabelling. With nothing stored
    // yet, even EN goes through and is saved.
    if (prefs.hasKey(MainContainer::lan) && prefs.getString(MainContainer::lan) == type) return;
    if (type == MainContainer::CHS || type == MainContainer::EN) {
        Click();
        Save::_instance()->SavaLan(type);
        if (eng::Object* box = lanBox.get())
            if (eng::Object* t = box->find(type)) switchOn(t->get<eng::Toggle>());
    }
    // Relabels the whole menu, after the new choice has been stored.
    menu_.InitText();
}

} // namespace game
