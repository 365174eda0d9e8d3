/*
 * Judges a play level on each tick: counts the food left, declares a loss when the player is dead
 * or a win when no food remains, and starts the matching panel once. onStarted first gathers the
 * panels, the player and the life images that these checks use. Contacts come in through
 * ReduceBlood, AddBlood and AddFood, which handle lives and sounds but leave the verdict to tick.
 * The isWin and isOver flags and the player's CanStart are how the result reaches other code.
 */
#include "game/level/game_manager.h"
#include "engine/anim/timeline_player.h"
#include "engine/assets/fields.h"
#include "engine/physics/body2d.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/world/world.h"
#include "game/level/food_adhere.h"
#include "game/level/level_hooks.h"
#include "game/level/player_move.h"
#include "game/level/tags.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include <algorithm>

namespace game {

void GameManager::describe(eng::TypeBuilder<GameManager>& t) {
    t.field("isOver", &GameManager::isOver)
        .field("isWin", &GameManager::isWin)
        .field("gameOverShow", &GameManager::gameOverShow)
        .field("gameWinShow", &GameManager::gameWinShow)
        .field("foodAmount", &GameManager::foodAmount)
        .field("foodCounts", &GameManager::foodCounts)
        .field("livesBase", &GameManager::livesBase)
        .field("lives", &GameManager::lives)
        .field("liveImages", &GameManager::liveImages)
        .field("liveImage", &GameManager::liveImage)
        .field("nowLiveImage", &GameManager::nowLiveImage)
        .field("gameWinCanvas", &GameManager::gameWinCanvas)
        .field("gameOverCanvas", &GameManager::gameOverCanvas)
        .field("canvas", &GameManager::canvas)
        .field("m_player", &GameManager::m_player)
        .field("foodEffect", &GameManager::foodEffect)
        .field("explodeEffect", &GameManager::explodeEffect)
        .field("bloodEffect", &GameManager::bloodEffect)
        .field("explodeEffect_big", &GameManager::explodeEffect_big)
        .field("foodEffect_big", &GameManager::foodEffect_big)
        .field("deathEffect", &GameManager::deathEffect)
        .field("CanCutDown", &GameManager::CanCutDown)
        .field("timer", &GameManager::timer)
        .field("tipText", &GameManager::tipText)
        .field("animTime", &GameManager::animTime)
        .field("tipAnimTime", &GameManager::tipAnimTime)
        .field("cueText", &GameManager::cueText)
        .field("showHelpTip", &GameManager::showHelpTip)
        .field("hasWinFade", &GameManager::hasWinFade)
        .field("startWinEffect", &GameManager::startWinEffect)
        .field("hasSpawn", &GameManager::hasSpawn)
        .field("winText", &GameManager::winText)
        .field("B_player", &GameManager::B_player)
        .method("LiveImagesFade", &GameManager::LiveImagesFade)
        .method("LiveImageVanish", &GameManager::LiveImageVanish);
}

void GameManager::onCreated() {
    claimInstance();
}

void GameManager::onStarted() {
    Init();
}

void GameManager::Init() {
    InitCanvas();
    InitLives();
    InitEffectGo();
    Init_B_player();
    LevelManager::_instance()->levelName = LevelNameOf(object().root()->name);
    // The menus are set up last, after the canvas, the lives and the level name are in place; an
    // empty hook is skipped.
    if (LevelHooks::HelpUIInit) LevelHooks::HelpUIInit();
    if (LevelHooks::CollectUIInit) LevelHooks::CollectUIInit();
}

void GameManager::InitCanvas() {
    canvas = world().findByName("Canvas");
    // Without a canvas both panel references stay as they were, and the checks that need a panel
    // return early.
    if (!canvas) return;
    auto groupOf = [this](const char* name) -> eng::CanvasGroup* {
        eng::Object* panel = canvas->find(name);
        return panel ? panel->get<eng::CanvasGroup>() : nullptr;
    };
    gameOverCanvas = groupOf("GameOverPanel");
    gameWinCanvas = groupOf("GameWinPanel");
    Utility::DisableCanvas(gameOverCanvas.get());
    Utility::DisableCanvas(gameWinCanvas.get());
}

void GameManager::InitLives() {
    eng::Object* player = world().findWithTag(Tags::Player);
    m_player = player ? player->get<PlayerMove>() : nullptr;
    foodAmount = 0;
    lives = livesBase;
    InitEffectGo();
    liveImages.clear();
    eng::Object* row = player ? player->find("PlayerLives") : nullptr;
    // The order of the images found here is the order in which ReduceBlood hides them, starting at
    // index 0.
    if (row)
        for (eng::SpriteRenderer* image : row->getAllInChildren<eng::SpriteRenderer>())
            liveImages.emplace_back(image);
}

void GameManager::tick() {
    // Must come before CheckGameWin: InitLives leaves foodAmount at 0, which would read as a win
    // on the first tick if nothing had been counted yet.
    CountFoodAmount();
    // In infinite mode neither a loss nor a win is judged, though food is still counted.
    if (!(m_player && m_player->isInfiniteMode)) {
        CheckGameOver();
        CheckGameWin();
    }
    WinEffect();
}

void GameManager::CountFoodAmount() {
    if (LevelManager::_instance()->levelName == "Level_7_3") {
        foodCounts.clear();
        // Hidden food under the play ground still counts as food left.
        if (eng::Object* ground = object().root()->find("PlayGround"))
            for (FoodAdhere* food : ground->getAllInChildren<FoodAdhere>(true))
                foodCounts.emplace_back(food);
    } else {
        // What a search of the active scene finds, in the same order, without the search.
        const auto& listed = world().listing<FoodAdhere>();
        inPlay_.clear();
        // Pieces list themselves when created, whether or not they are active, so inactive ones
        // are dropped here on every count.
        for (FoodAdhere* food : listed.items)
            if (food->object().activeInScene()) inPlay_.push_back(food);
        // Comparing the lists catches pieces switched on or off, which neither adds nor removes a
        // listing entry. The two change counters catch what the pointers can't show, such as a
        // piece moved elsewhere in the tree.
        if (inPlay_ != countedFrom_ || countedAt_ != listed.changes ||
            treeAt_ != eng::Object::treeChanges()) {
            countedFrom_ = inPlay_;
            countedAt_ = listed.changes;
            treeAt_ = eng::Object::treeChanges();
            inSceneOrder_ = inPlay_;
            // Sorts a copy, so inPlay_ and countedFrom_ stay in listing order and can be compared
            // again on the next tick.
            std::stable_sort(inSceneOrder_.begin(), inSceneOrder_.end(),
                             [](FoodAdhere* a, FoodAdhere* b) {
                                 return eng::sceneOrderLess(a->object(), b->object());
                             });
        }
        // Made again only when it would differ: each entry is a reference to build.
        bool same =
            foodCounts.size() == inSceneOrder_.size() &&
            std::equal(foodCounts.begin(), foodCounts.end(), inSceneOrder_.begin(),
                       [](const eng::Ref<FoodAdhere>& r, FoodAdhere* f) { return r.get() == f; });
        // The size test above has to pass first, because std::equal reads inSceneOrder_ for as
        // many entries as foodCounts has. Comparing with foodCounts itself also means a list
        // filled by other code is noticed and rebuilt.
        if (!same) {
            foodCounts.clear();
            for (FoodAdhere* food : inSceneOrder_)
                foodCounts.emplace_back(food);
        }
    }
    foodAmount = static_cast<int32_t>(foodCounts.size());
}

void GameManager::CheckGameOver() {
    if (!gameOverCanvas || !m_player) return;
    // A win already declared stands: dying after it doesn't bring up the game-over panel.
    if (!m_player->IsDead || isWin) return;
    isOver = true;
    m_player->CanStart = false;
    if (!gameOverShow) {
        // This check runs on every tick after death, so gameOverShow keeps it from starting a
        // second panel sequence.
        startSequence(ShowGameOverPanel());
        gameOverShow = true;
    }
}

void GameManager::CheckGameWin() {
    if (foodAmount == 0) {
        // The win and the save need no panel; only the freeze and the display below do. Nothing
        // here clears isWin, so food that appears later doesn't take the win back.
        isWin = true;
        Save::_instance()->SaveLevel();
    }
    if (!gameWinCanvas || !isWin) return;
    if (m_player) {
        // Repeated on each tick after the win, so the player stays still even if something sets it
        // moving again. With its circle collider off, it makes no more contacts through that
        // collider.
        m_player->CanStart = false;
        if (m_player->rb) m_player->rb->velocity = {};
        if (auto* body = m_player->object().get<eng::CircleCollider>()) body->setEnabled(false);
    }
    if (!gameWinShow) {
        startWinEffect = true;
        startSequence(ShowGameWinPanel(6));
        gameWinShow = true;
    }
}

eng::Task GameManager::ShowGameOverPanel() {
    co_await eng::seconds(1);
    // The panel is looked up after the wait, not before it, so the reference is resolved at the
    // moment of use.
    Utility::ShowCanvas(gameOverCanvas.get(), 1);
}

eng::Task GameManager::ShowGameWinPanel(float time) {
    // The sound comes before the wait and the panel after it, which leaves the glow and win text
    // started by WinEffect the screen to themselves for the given time, 6 from CheckGameWin.
    AudioManager::_instance()->PlayEffect("Victory");
    co_await eng::seconds(time);
    Utility::ShowCanvas(gameWinCanvas.get(), 0.5f);
}

// Holds the player until the timer has passed animTime plus tipAnimTime. With the defaults of 0
// and 3.5 the opening timeline is started at once and CanStart is set after 3.5 seconds.
void GameManager::CountDown() {
    if (!CanCutDown || !m_player || m_player->CanStart) return;
    timer += world().time().deltaTime;
    if (timer > animTime && tipText) tipText->play();
    if (timer > animTime + tipAnimTime) {
        m_player->CanStart = true;
        // Ends the countdown for good. Otherwise the player would be released again as soon as a
        // win or loss cleared CanStart, since the timer is already past its limit.
        CanCutDown = false;
    }
}

void GameManager::ReduceBlood(int num) {
    AudioManager::_instance()->PlayEffect("explode");
    lives -= num;
    if (lives <= 0) {
        if (m_player) {
            // Only marks the death; CheckGameOver acts on it in a later tick.
            m_player->IsDead = true;
            SpawnEffect(deathEffect, m_player->object().position());
        }
        AudioManager::_instance()->PlayEffect("gameOver");
        lives = 0;
    }
    int count = static_cast<int>(liveImages.size());
    // Hides the next num images from nowLiveImage up. With three lives, the first hit hides image
    // 0 and moves the index to 1, and the second hides image 1 and moves it to 2. The bounds test
    // covers a num larger than the images left.
    for (int i = nowLiveImage; i < nowLiveImage + num; ++i)
        if (i >= 0 && i < count && liveImages[static_cast<size_t>(i)])
            liveImages[static_cast<size_t>(i)]->object().setActive(false);
    nowLiveImage += num;
    if (nowLiveImage > count - 1) nowLiveImage = count - 1;
}

void GameManager::AddBlood(int num) {
    AudioManager::_instance()->PlayEffect("protector");
    lives += num;
    // At full lives the gain is taken back and a cue text says so: 3 plus 1 gives 4, which returns
    // to 3.
    if (lives > livesBase) {
        lives = livesBase;
        startSequence(cueTextFade("textLive",
                                  DicStringMgr::getText(MainContainer::blueOverFlowText),
                                  eng::Color{1, 1, 1, 1}));
    }
    int count = static_cast<int>(liveImages.size());
    // Walks back the way ReduceBlood came: with nowLiveImage at 2 and num at 1, image 1 is shown
    // again and the index becomes 1. At index 0 nothing is hidden, so the loop doesn't run.
    for (int i = nowLiveImage; i > nowLiveImage - num; --i)
        if (i > 0 && i - 1 < count && liveImages[static_cast<size_t>(i - 1)])
            liveImages[static_cast<size_t>(i - 1)]->object().setActive(true);
    nowLiveImage = std::max(0, nowLiveImage - num);
}

// Plays a sound and no more. The amount is unused because food left is counted from the pieces
// themselves in CountFoodAmount.
void GameManager::AddFood(int) {
    if (m_player && m_player->IsDead) return;
    AudioManager::_instance()->PlayEffect("eat" + std::to_string(world().random().range(1, 4)));
}

} // namespace game
