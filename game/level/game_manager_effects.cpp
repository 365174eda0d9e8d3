// The referee's feedback: effects, cue texts, time changes, the win glow and the win text.
#include "engine/anim/letter_animator.h"
#include "engine/anim/tweener.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/level/game_manager.h"
#include "game/level/level_hooks.h"
#include "game/shell/fades.h"
#include "game/shell/level_manager.h"
#include "game/shell/level_name.h"
#include "game/shell/main_container.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"

namespace game {

namespace {
std::shared_ptr<eng::Template> loadEffect(eng::World& world, const char* name) {
    return world.assets().load<eng::Template>(std::string(MainContainer::PrefabFolder) + name);
}
} // namespace

void GameManager::InitEffectGo() {
    eng::World& w = world();
    foodEffect = loadEffect(w, "Effect_food");
    foodEffect_big = loadEffect(w, "Effect_food_big");
    explodeEffect = loadEffect(w, "Effect_explode");
    explodeEffect_big = loadEffect(w, "Effect_explode_big");
    bloodEffect = loadEffect(w, "Effect_blood");
    deathEffect = loadEffect(w, "Effect_death");
}

void GameManager::SpawnEffect(const std::shared_ptr<eng::Template>& effectGo, eng::Vec3 position) {
    // A template that didn't load is skipped, so the callers don't test for it.
    if (!effectGo) return;
    eng::Object* effect = world().instantiate(*effectGo);
    effect->setPosition(position);
    effect->setRotation(0);
    world().destroy(effect, 3);
}

// Shows a copy of the named cue prefab, fades it in and out, then switches it off. The strings are
// taken by value because the task outlives the call, and a reference to a caller's temporary would
// dangle after the first wait.
eng::Task GameManager::cueTextFade(std::string goStr, std::string textStr, eng::Color color) {
    // Runs on the caller's behaviour: nothing of this referee is touched after the first wait
    // but through a weak reference.
    eng::Ref<GameManager> self(this);
    // Kept in a local so the code after the waits needn't call world() on a referee that may be
    // gone.
    eng::World& w = world();
    eng::Object* root = w.findByName("Canvas");
    eng::Object* clone =
        root ? w.instantiate(std::string(MainContainer::PrefabFolder) + goStr, root) : nullptr;
    if (!clone) co_return;
    eng::Ref<eng::Object> cue(clone);
    cueText = cue;
    clone->setActive(true);

    eng::Object* textNode = clone->find("text");
    eng::Text* a = textNode ? textNode->getInChildren<eng::Text>(true) : nullptr;
    eng::Object* trueNode = a ? a->object().find("trueText") : nullptr;
    eng::Text* b = trueNode ? trueNode->getInChildren<eng::Text>(true) : nullptr;
    std::shared_ptr<eng::Font> font = FontManager::_instance()->curFont;
    if (a) {
        a->text = textStr;
        a->font = font;
    }
    // The second text is looked up under the first, so a is set whenever b is.
    if (b) {
        b->text = a->text;
        b->font = font;
        b->color = color;
    }

    eng::Ref<eng::CanvasGroup> group(clone->get<eng::CanvasGroup>());
    if (group) {
        group->alpha = 0;
        FadeGroupAlpha(w, group.get(), 1, 0.5f);
    }
    // The fade in takes the first half of this second and the text then holds for the other half.
    // The fade out takes another 0.5, so the cue is switched off after 1.5 seconds in all.
    co_await eng::seconds(1);
    // Tested again after the wait, since the copy may have been destroyed with its canvas in the
    // meantime.
    if (group) FadeGroupAlpha(w, group.get(), 0, 0.5f);
    co_await eng::seconds(0.5f);
    if (cue) cue->setActive(false);
}

eng::Task GameManager::ChangeTimeScale(float mul, float lastTime) {
    eng::World& w = world();
    w.time().timeScale = mul;
    // Waits in real time because the scale being changed would otherwise stretch the wait: at 0.5,
    // five scaled seconds would last ten.
    co_await eng::realSeconds(lastTime);
    // Play stays stopped under a panel that paused it; closing the panel brings time back.
    if (LevelHooks::PausingPanelOpen && LevelHooks::PausingPanelOpen()) co_return;
    w.time().timeScale = 1;
}

void GameManager::Init_B_player() {
    eng::Object* glow = world().findByName("B_Player");
    B_player = glow ? glow->get<eng::SpriteRenderer>() : nullptr;
    if (!glow) return;
    glow->setActive(false);
    // Brings the glow down to clear while it is hidden, so that WinEffect can raise it from
    // nothing.
    if (B_player) FadeSpriteAlpha(world(), B_player.get(), 0, 0.1f);
}

void GameManager::WinEffect() {
    // startWinEffect is set by CheckGameWin and opens this step; hasWinFade closes it once the
    // delay in StartWinEffect has passed.
    if (hasWinFade || !startWinEffect) return;
    if (B_player) {
        B_player->object().setActive(true);
        FadeSpriteAlpha(world(), B_player.get(), 0.8f, 3);
    }
    startSequence(StartWinEffect(0.5f));
}

eng::Task GameManager::StartWinEffect(float delay) {
    co_await eng::seconds(delay);
    hasWinFade = true;
    SpawnWinText();
}

void GameManager::SpawnWinText() {
    // The key is built from the second and third parts of the level name: "Level_7_3" gives
    // "winText_7_3". A name with fewer parts loads nothing and leaves winText as it was.
    auto parts = SplitName(LevelManager::_instance()->levelName);
    if (parts.size() > 2) {
        std::string key = "winText_" + parts[1] + "_" + parts[2];
        winText = world().assets().load<eng::Template>(std::string(MainContainer::PrefabFolder) +
                                                       "winText");
        if (winText)
            if (auto* letters = winText->root->getInChildren<eng::LetterAnimator>(true))
                letters->setText(DicStringMgr::getText(key));
    }
    if (!winText) {
        world().log().line("winText为空");
        return;
    }
    // tick can start several StartWinEffect sequences before the first one sets hasWinFade, and
    // each ends here; hasSpawn lets only the first add the text.
    if (!hasSpawn) {
        // Under the level, so the line goes when the level does.
        world().instantiate(*winText, object().root());
        hasSpawn = true;
    }
}

void GameManager::LiveImagesFade() {
    if (!liveImage) return;
    FadeGroupAlpha(world(), liveImage.get(), 1, 0.5f)
        .onComplete([self = eng::Ref<GameManager>(this)] {
            if (self) self->LiveImageVanish();
        });
}

void GameManager::LiveImageVanish() {
    // Settles at 0.3 rather than 0, so the lives stay faintly visible between changes.
    if (liveImage) FadeGroupAlpha(world(), liveImage.get(), 0.3f, 3);
}

} // namespace game
