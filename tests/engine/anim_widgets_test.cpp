/*
 * Checks that tweens and timelines reach the visible fields of interface widgets and sprites:
 * alpha, colour and fill. The first test starts several linear tweens together and samples them
 * halfway and after the end. The second plays a timeline written in the test and looks at which
 * component each track wrote to.
 */
#include "engine/anim/timeline_player.h"
#include "engine/anim/tweener.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include <gtest/gtest.h>

using namespace eng;

TEST(WidgetTweens, FadesStartFromTheCurrentAlphaAndZeroLengthIsAtOnce) {
    Harness h;
    Tweener& tw = h.world().tweens();
    Object* panel = h.world().create("Panel");
    auto* group = panel->add<CanvasGroup>();
    auto* image = panel->add<Image>();
    auto* sprite = h.world().create("Glow")->add<SpriteRenderer>();

    group->alpha = 0.5f;
    tw.fade(group, 1, 1).setEase(Ease::Linear);
    tw.fill(image, 0, 1).setEase(Ease::Linear);
    tw.color(image, {1, 0, 0, 1}, 1).setEase(Ease::Linear);
    tw.fade(sprite, 0, 0);
    EXPECT_EQ(sprite->color.a, 0);
    h.step(30);
    // Half a second in, the alpha is halfway from 0.5 to 1, which is 0.75. Fill and green go from
    // 1 to 0, so both are at 0.5.
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-4);
    // The 61 frames in all pass the 1 s end, where the values must be exact and not merely close.
    h.step(31);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 1}));
}

TEST(WidgetTweens, TimelineAlphaPrefersTheGroupOverTheImage) {
    Harness h;
    Object* o = h.world().create("Stage");
    auto* player = o->add<TimelinePlayer>();
    Object* panel = h.world().create("Panel", o);
    auto* group = panel->add<CanvasGroup>();
    auto* image = panel->add<Image>();
    auto t = std::make_shared<TextAsset>();
    t->text = R"({"tracks": [{"type": "property", "object": "Panel", "property": "alpha",
                               "keys": [[0, 0.25]]},
                              {"type": "property", "object": "Panel", "property": "color",
                               "keys": [[0, "#00ff0080"]]}]})";
    player->timeline = t;
    // No step is needed, since the keys at time 0 are applied inside play().
    player->play();
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_NEAR(image->color.g, 1, 1e-6);
    // The colour track still writes to the image, alpha included: hex 80 is 128 of 255. The 0.25
    // of the alpha track belongs to the group alone.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6);
}
