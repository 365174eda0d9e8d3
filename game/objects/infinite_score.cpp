/*
 * Scores an endless run and keeps its spots supplied with light. onStarted builds one list from
 * the food and life spots; each frame tick adds flight time and lets Refill notice taken pieces
 * and place new ones. When the player is gone, EndRun stops the ticking, saves the score and opens
 * the panel after a second. onDisabled saves a run that is left early, and the flag saved keeps
 * one run from being stored twice.
 */
#include "game/objects/infinite_score.h"
#include "engine/assets/fields.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/player_move.h"
#include "game/objects/food_orbit.h"
#include "game/shell/level_manager.h"
#include "game/shell/save.h"
#include "game/shell/utility.h"
#include "game/text_audio/audio_manager.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

void InfiniteScore::describe(eng::TypeBuilder<InfiniteScore>& t) {
    t.field("food", &InfiniteScore::food)
        .field("foodSpots", &InfiniteScore::foodSpots)
        .field("foodDelay", &InfiniteScore::foodDelay)
        .field("foodPoints", &InfiniteScore::foodPoints)
        .field("life", &InfiniteScore::life)
        .field("lifeSpots", &InfiniteScore::lifeSpots)
        .field("lifeDelay", &InfiniteScore::lifeDelay)
        .field("scoreText", &InfiniteScore::scoreText)
        .field("scorePanel", &InfiniteScore::scorePanel);
}

int32_t InfiniteScore::Score() const {
    // Part seconds are dropped: 3 pieces at 10 points and 12.9 seconds flown give 42.
    return eaten * foodPoints + static_cast<int32_t>(flown);
}

void InfiniteScore::onStarted() {
    player = FindPlayerMove(world());
    // A spot holds the address of the member food or life, not a copy, so Refill uses the template
    // set at that moment and the list must not outlive this object.
    spots.clear();
    // A spot may hold its first piece already.
    for (auto& at : foodSpots)
        if (at) spots.push_back({at, at->child(0), &food, foodDelay, true});
    for (auto& at : lifeSpots)
        if (at) spots.push_back({at, at->child(0), &life, lifeDelay, false});
    // A step of 0 fills the empty spots at once: wait is still 0, and the branch that counts a
    // piece as eaten needs a step above 0.
    Refill(0);
    Utility::DisableCanvas(scorePanel.get());
    if (!scorePanel) return;
    auto hook = [this](const char* name, void (InfiniteScore::*fn)()) {
        eng::Object* o = scorePanel->object().find(name);
        if (auto* button = o ? o->get<eng::Button>() : nullptr)
            button->onClick.addListener(this, [this, fn] {
                AudioManager::_instance()->PlayClick();
                (this->*fn)();
            });
    };
    hook("Restart", &InfiniteScore::Restart);
    hook("Menu", &InfiniteScore::Menu);
}

void InfiniteScore::tick() {
    if (over) return;
    if (!player || player->IsDead) {
        EndRun();
        return;
    }
    float dt = world().time().deltaTime;
    if (player->CanStart) flown += dt;
    Refill(dt);
    if (scoreText) {
        // Text and font are fetched anew each frame, so a change of either shows during the run.
        scoreText->text = DicStringMgr::getText("endless_score") + "  " + std::to_string(Score());
        scoreText->font = FontManager::_instance()->curFont;
    }
}

void InfiniteScore::Refill(float dt) {
    for (Spot& s : spots) {
        if (s.piece) continue;
        // Placing a piece sets wait to 0, which is how an empty spot is known to have just lost
        // one. A food spot then adds to eaten, and its delay, 4 by default, counts down from the
        // next frame.
        if (s.wait <= 0 && dt > 0) {
            // Gone since the last frame: taken, since nothing else takes light here.
            if (s.scores) ++eaten;
            s.wait = s.delay;
            continue;
        }
        s.wait -= dt;
        if (s.wait > 0 || !*s.what || !s.at) continue;
        s.piece = world().instantiate(**s.what, s.at.get());
        s.piece->localPosition = {};
        s.wait = 0;
    }
}

void InfiniteScore::EndRun() {
    // Set first, so tick returns early from now on and the run ends only once.
    over = true;
    if (!saved) {
        saved = true;
        // Saving comes before ShowPanel reads "MaxScore", so a new best can already be stored when
        // the panel is filled.
        Save::_instance()->SaveInfiniteScore(Score());
    }
    startSequence(ShowPanel());
}

eng::Task InfiniteScore::ShowPanel() {
    co_await eng::seconds(1);
    Label("ThisRun", DicStringMgr::getText("endless_score") + "  " + std::to_string(Score()));
    Label("Best", DicStringMgr::getText("endless_best") + "  " +
                      std::to_string(world().prefs().getInt("MaxScore")));
    Utility::ShowCanvas(scorePanel.get(), 0.5f);
}

void InfiniteScore::Label(const char* child, const std::string& text) {
    eng::Object* o = scorePanel ? scorePanel->object().find(child) : nullptr;
    if (auto* label = o ? o->get<eng::Text>() : nullptr) {
        label->text = text;
        label->font = FontManager::_instance()->curFont;
    }
}

void InfiniteScore::onDisabled() {
    // Leaving the level (the pause panel, a restart) also ends the run.
    if (saved || Score() == 0) return;
    saved = true;
    if (Save* save = Save::_instance()) save->SaveInfiniteScore(Score());
}

void InfiniteScore::Restart() {
    LevelManager::_instance()->RestartNormalLevel();
}

void InfiniteScore::Menu() {
    Save::_instance()->SaveBackState();
    LevelManager::_instance()->ReturnMainLevel();
}

} // namespace game
