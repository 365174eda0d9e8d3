#pragma once
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/object.h"
#include "engine/base/ref.h"
#include "engine/base/sequence.h"
#include "engine/world/instance.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The one switcher between the menu level and the play levels of the main scene. It alone
// creates and discards level objects: the menu level is kept (inactive) while a play level
// runs; a discarded play level goes inactive at once and is destroyed a second later.
//
// A switch asked for during a frame is done at the frame's end, and a later one asked in the
// same frame takes its place (two taps queued in a slow frame: Quit, then Restart), so one
// level is ever alive. Asked for between frames (a start, a test) it is done at once. Every
// switch leaves time running: a panel that stopped it goes with the level it was on.
class LevelManager : public eng::Behaviour, public eng::Instance<LevelManager, eng::Reach::Run> {
  public:
    static void describe(eng::TypeBuilder<LevelManager>& t);
    static constexpr float kMusicFade = 0.7f;
    static constexpr float kDiscardDelay = 1.0f;

    eng::Ref<eng::Object> start_0;   // the menu level in use
    eng::Ref<eng::Object> cur_level; // the play level in use, if any
    std::string levelName;           // the current play level, written by its controller
    // What a return to the menu shows, set by the menu: named ahead while a level plays.
    std::vector<eng::Ref<eng::Object>> menuShows;

    void OpenNormalLevel(const std::string& sceneName);
    void RestartNormalLevel();
    void ReturnMainLevel();
    void RestartMainLevel();
    void FromEndToStart();
    // A play level of this name can be opened (its template loads).
    bool CanOpen(const std::string& sceneName);
    // The level's big pictures, for the renderer to decode while the level panel shows.
    void DrawAhead(const std::string& sceneName);

    void onCreated() override;
    void onStarted() override;
    void tick() override;

  private:
    std::shared_ptr<eng::Template> loadLevel(const std::string& name);
    eng::Object* buildLevel(const std::string& name);
    void discard(eng::Ref<eng::Object>& level);
    void request(std::function<void()> change);
    eng::Task switchAtEndOfFrame();
    void open(const std::string& sceneName);
    void restart();
    void returnToMenu();
    void rebuildMenu();
    void endToStart();

    std::function<void()> pending_; // the switch asked for last in this frame
    bool switchQueued_ = false;
    static constexpr int kNameNow = 1 << 20;
    int sinceNamed_ = kNameNow; // frames since the menu's pictures were named ahead
};

} // namespace game
