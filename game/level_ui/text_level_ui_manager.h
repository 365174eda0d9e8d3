#pragma once
#include "engine/anim/timeline_player.h"
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/instance.h"
#include <cstdint>
#include <string>

namespace game {

// The menus of a word level: pause and resume, the back key, the chapter's story after the
// win, the win panel with its diary badge, and "Next" into the next chapter (or, after the
// last one, the closing timeline).
class TextLevelUIManager : public eng::Behaviour, public eng::Instance<TextLevelUIManager> {
  public:
    enum class UIState : int32_t { Main = 0, Pause = 1, Dairy = 2, Win = 3 };

    int LevelsAmount = 8;
    eng::Ref<eng::Object> pausePanel;
    eng::Ref<eng::CanvasGroup> pausePanelCanvasGroup;
    eng::Ref<eng::Object> timelineCanvas;
    eng::Ref<eng::Object> storyPanel;
    eng::Ref<eng::CanvasGroup> storyPanelCanvas;
    eng::Ref<eng::Image> roleImage;
    eng::Ref<eng::Image> handImage;
    bool hasDestroy = false;
    eng::Ref<eng::Object> newDairy;
    eng::Ref<eng::Object> redPoint;
    eng::Ref<eng::TimelinePlayer> finalPlayable;
    eng::Ref<eng::CanvasGroup> gameWinCanvas;
    eng::Ref<eng::Object> pauseButton;
    UIState state = UIState::Main;
    float frozenTime = 0;
    bool hasNext = false; // "Next" was taken: a second press opens nothing more

    static void describe(eng::TypeBuilder<TextLevelUIManager>& t);

    void ButtonDown(const std::string& type);
    void ShowStory();
    // Called by the story timeline when it has told the story.
    void ShowWinPanel();
    void ToNext();
    void Pause();
    void Resume();
    void FadeEffectText(eng::Object* go);
    void DestroyLastText(eng::Object* go);
    void Esc_Main();
    void Esc_Pause();
    void Esc_Dairy();

    void onCreated() override;
    void onStarted() override;
    void tick() override;

  private:
    void bindButtons();
};

} // namespace game
