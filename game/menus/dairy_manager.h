#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world/instance.h"
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Preferences;
}

namespace game {

// The father's diary: a catalogue of the entries opened so far and a book view of one entry
// with its date, its text and the planets ahead. Authored once in the main scene.
class DairyManager : public eng::Behaviour, public eng::Instance<DairyManager> {
  public:
    std::vector<eng::Ref<eng::Button>> btnList;
    eng::Ref<eng::Object> dairyPanel;
    eng::Ref<eng::Object> dairyBook;
    int currentDairy = -1;
    int maxDairy = 11;
    eng::Ref<eng::Object> dairyCatalogue;
    eng::Ref<eng::RectTransform> catalogueContent;
    eng::Ref<eng::Scrollbar> scrollBar;
    eng::Ref<eng::Button> btnNextPage, btnLastPage;
    eng::Ref<eng::Text> noText;
    eng::Ref<eng::Text> dairyText, dairyDate;
    std::vector<eng::Ref<eng::Text>> titles;
    std::vector<eng::Ref<eng::Image>> planets;
    std::vector<float> planetScales{0.5f, 0.25f, 0.15f};

    static void describe(eng::TypeBuilder<DairyManager>& t);

    void EnableDairy();
    void DisableDairy();
    void ButtonDown(const std::string& type);
    void DairyBtnDown(const std::string& index);
    void SetTextLan();
    void GetMaxDairy();
    // Names ahead the pictures the catalogue shows once opened (the settings page leads here).
    void DrawAhead();
    void ShowDairyCatalogue();
    void ShowDairyBook();
    void SetDairyDateLanAndPlanets(int current);
    eng::Task InitScrollbar();

    void onCreated() override;
    void onStarted() override;

  private:
    // The newest entry the saved progress opens (-1: none), or nothing when it does not say.
    static std::optional<int> newestEntry(const eng::Preferences& prefs);
    void bindButtons();
    void setScroll(float value);
    void showPlanet(size_t image, int planet, bool rescale);
};

} // namespace game
