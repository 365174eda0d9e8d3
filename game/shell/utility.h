#pragma once
#include "engine/base/object.h"
#include "engine/base/sequence.h"
#include <optional>
#include <string>
#include <vector>

namespace eng {
class CanvasGroup;
}

namespace game {

// Panel switches and small loaders every screen uses.
class Utility {
  public:
    // Shows a panel: active, interactable, blocking input, its alpha faded from where it is to
    // 1 over `showTime` scaled seconds (0: at once). Null does nothing.
    static void ShowCanvas(eng::CanvasGroup* canvas, float showTime);
    // Fades a group's alpha from where it is to `alpha` over `time` scaled seconds.
    static void FadeAlpha(eng::CanvasGroup* canvas, float alpha, float time);
    // Hides a panel at once: alpha 0, no input, inactive. Null does nothing.
    static void DisableCanvas(eng::CanvasGroup* canvas);
    // A sequence for the caller to run: after `waitTime` scaled seconds `canvas` goes
    // inactive.
    static eng::Task InactivePanel(eng::Object* canvas, float waitTime);
    // Clones the fade-in overlay "EffectPrefabs/FadePanel" under `transform`.
    static eng::Object* InitFadeObj(eng::Object* transform);
    // The text of "ExcelData/" + name; logs and gives nothing when there is none.
    static std::optional<std::string> loadText(const std::string& textFileName);
    // A JSON array of objects as records of T, members matched by the names T::Records()
    // declares. Text that is not a JSON array gives no records and says why in `error`.
    template <class T>
    static std::vector<T> JsonToClasses(const std::string& strJson, std::string* error = nullptr) {
        return T::Records().parse(strJson, error);
    }
};

} // namespace game
