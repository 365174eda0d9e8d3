/*
 * Fills the shared type registry with the UI components, each under the name given as a string,
 * and does so once however often it is called.
 */
#include "engine/ui/ui_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/trigger_box.h"

namespace eng {

void registerUiTypes() {
    // The static flag outlives the call, so a second call returns before it touches the registry.
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::get();
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<RectMask>("RectMask");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<Toggle>("Toggle");
    r.add<ToggleGroup>("ToggleGroup");
    r.add<Slider>("Slider");
    r.add<Scrollbar>("Scrollbar");
    r.add<ScrollRect>("ScrollRect");
    r.add<ContentSizeFitter>("ContentSizeFitter");
    r.add<UiTriggerBox>("UiTriggerBox");
}

} // namespace eng
