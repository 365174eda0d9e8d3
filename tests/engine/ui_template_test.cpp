/*
 * Instantiates the "ui/Panel" template in a bare world and checks that the authored values arrive
 * in the live components. The test finds objects by path from the root and reads their fields
 * after one frame, moving from the canvas and group to text, scroll view, slider and toggles.
 */
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"
#include "ui_fixture.h"

using namespace eng;

TEST(UiTemplate, APanelIsAuthoredAsATemplate) {
    WorldConfig config = Harness::defaults();
    config.assetRoot = GD_TEST_DATA;
    Harness h(config);
    Object* root = h.world().instantiate("ui/Panel");
    // Later lines dereference root, so a failed load stops here and prints the asset error.
    ASSERT_NE(root, nullptr) << h.world().assets().lastError();
    h.step();

    EXPECT_EQ(root->get<Canvas>()->sortingOrder, 2);
    ASSERT_NE(root->get<RectTransform>(), nullptr); // the canvas gave itself one
    Object* panel = root->find("SettingsPanel");
    auto* group = panel->get<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    // The group's alpha multiplies the image's: 0.5 * 128 / 255 is about 0.251.
    EXPECT_NEAR(panel->get<Image>()->drawColor().a, 0.5f * 128 / 255, 1e-4);

    auto* title = root->find("SettingsPanel/Title")->get<Text>();
    EXPECT_EQ(title->text, "设置");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->wrap);
    EXPECT_FALSE(title->raycastTarget);
    // Comes to 1280, counted up from the bottom of a canvas 1440 units high.
    EXPECT_NEAR(title->object().get<RectTransform>()->worldRect().y, 1440 - 40 - 120, 1e-3);

    auto* scroll = root->find("SettingsPanel/AboutScrollView")->get<ScrollRect>();
    // Comparing pointers shows that the reference leads to this instance's own Content object.
    EXPECT_EQ(scroll->content.get(),
              root->find("SettingsPanel/AboutScrollView/Viewport/Content")->get<RectTransform>());
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->verticalScrollbar->direction, BarDirection::BottomToTop);
    EXPECT_EQ(scroll->content->object().get<ContentSizeFitter>()->verticalFit,
              ContentSizeFitter::FitMode::PreferredSize);

    auto* slider = root->find("SettingsPanel/bgmSlider")->get<Slider>();
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    EXPECT_EQ(slider->transition, Selectable::Transition::None);
    // The slider shows its value through the fill's right anchor, so a value of 0.5 puts it half
    // way.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.5f);
    EXPECT_TRUE(root->find("SettingsPanel/bgmSlider/FillImage")->get<Image>()->filled);

    auto* toggle = root->find("SettingsPanel/TopToggles/OptionToggle")->get<Toggle>();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(toggle->group.get(), root->find("SettingsPanel/TopToggles")->get<ToggleGroup>());
    EXPECT_TRUE(toggle->group->anyTogglesOn());
    auto* quit = root->find("SettingsPanel/TopToggles/QuitGame");
    EXPECT_NEAR(quit->get<Button>()->pressedColor.r, 128 / 255.0f, 1e-4);
    EXPECT_EQ(quit->get<UiTriggerBox>()->size, (Vec2{100, 50}));
    // The whole panel is not interactable through its group.
    EXPECT_FALSE(quit->get<Button>()->isInteractable());
}
