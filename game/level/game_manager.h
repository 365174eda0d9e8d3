#pragma once
#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/base/behaviour.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/sequence.h"
#include "engine/world/instance.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class CanvasGroup;
class SpriteRenderer;
class TimelinePlayer;
} // namespace eng

namespace game {

class FoodAdhere;
class PlayerMove;

// The referee of a play level: food left, lives and their images, the start countdown, win
// and loss with their panels — and the level's short-lived feedback (effects, cue texts, the
// win glow and text, time changes), in game_manager_effects.cpp.
//
// Tick order the level files rely on: the player object comes before the "GameManager" object,
// so in each frame the player moves (and runs the countdown) before the referee counts food
// and judges. A black-hole death therefore still shrinks the player in the frame it happens.
class GameManager : public eng::Behaviour, public eng::Instance<GameManager> {
  public:
    static void describe(eng::TypeBuilder<GameManager>& t);

    bool isOver = false;
    bool isWin = false;
    bool gameOverShow = false;
    bool gameWinShow = false;
    int32_t foodAmount = 1;
    std::vector<eng::Ref<FoodAdhere>> foodCounts;
    int32_t livesBase = 3;
    int32_t lives = 0;
    std::vector<eng::Ref<eng::SpriteRenderer>> liveImages;
    eng::Ref<eng::CanvasGroup> liveImage;
    int32_t nowLiveImage = 0;
    eng::Ref<eng::CanvasGroup> gameWinCanvas;
    eng::Ref<eng::CanvasGroup> gameOverCanvas;
    eng::Ref<eng::Object> canvas;
    eng::Ref<PlayerMove> m_player;
    std::shared_ptr<eng::Template> foodEffect, explodeEffect, bloodEffect, explodeEffect_big,
        foodEffect_big, deathEffect;
    bool CanCutDown = true;
    float timer = 0;
    eng::Ref<eng::TimelinePlayer> tipText;
    float animTime = 0;       // before the opening timeline plays
    float tipAnimTime = 3.5f; // the countdown after that
    eng::Ref<eng::Object> cueText;
    bool showHelpTip = false;
    bool hasWinFade = false;
    bool startWinEffect = false;
    bool hasSpawn = false;
    std::shared_ptr<eng::Template> winText;
    eng::Ref<eng::SpriteRenderer> B_player;

    // Level rules.
    void Init();
    void InitCanvas();
    void InitLives();
    void CountFoodAmount();
    void CheckGameOver();
    void CheckGameWin();
    eng::Task ShowGameOverPanel();
    eng::Task ShowGameWinPanel(float time);
    void CountDown();
    void ReduceBlood(int num);
    void AddBlood(int num);
    void AddFood(int num);

    // Feedback.
    void InitEffectGo();
    void Init_B_player();
    void SpawnEffect(const std::shared_ptr<eng::Template>& effectGo, eng::Vec3 position);
    eng::Task cueTextFade(std::string goStr, std::string textStr, eng::Color color);
    eng::Task ChangeTimeScale(float mul, float lastTime);
    void LiveImagesFade();
    void LiveImageVanish();
    void WinEffect();
    eng::Task StartWinEffect(float delay);
    void SpawnWinText();

    void onCreated() override;
    void onStarted() override;
    void tick() override;

  private:
    // The food in play as last counted, in made order and in scene order; the scene order is
    // worked out again only when the pieces in play or the scene's tree change.
    std::vector<FoodAdhere*> inPlay_, countedFrom_, inSceneOrder_;
    uint64_t countedAt_ = 0, treeAt_ = 0;
};

} // namespace game
