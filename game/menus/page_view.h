#pragma once
#include "engine/base/behaviour.h"
#include "engine/base/ref.h"
#include "engine/ui/pointer.h"
#include <cstdint>
#include <vector>

namespace eng {
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace eng

namespace game {

// Turns the scroll view on its object into a paged one: a drag ends on the nearest page, the
// arrows step one page, the view glides to the page chosen; the indicator, the page name and
// the "begin" button (where the view has them) follow the page.
class PageView : public eng::Behaviour, public eng::BeginDragHandler, public eng::EndDragHandler {
  public:
    static constexpr int32_t kLastArrowPage = 7;

    eng::Ref<eng::ScrollRect> scrollRect;
    float targetHorizontal = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int32_t currentPageIndex = -1;
    eng::Ref<eng::RectTransform> content; // authored
    bool stopMove = true;
    float moveSpeed = 4;
    float sensitivity = 0; // authored
    float startTime = 0;
    float startDragHorizontal = 0;
    eng::Ref<eng::Object> toggleList;        // authored, optional
    eng::Ref<eng::Text> pageName;            // authored, optional
    eng::Ref<eng::Button> btnBegin;          // authored, optional; carries a UI group
    eng::Ref<eng::Button> btnLeft, btnRight; // authored, optional
    bool hasAdd = false;

    static void describe(eng::TypeBuilder<PageView>& t);

    void SetInitPage(int32_t index);
    void OnBeginDrag(const eng::PointerEventData& e);
    void OnEndDrag(const eng::PointerEventData& e);
    void OnClickBtnLeft();
    void OnClickBtnRight();
    void SetToggle(int32_t index);
    void SetPageName(int32_t index);
    void InitPosList();

    void onCreated() override;
    void onEnabled() override;
    void tick() override;
    void onBeginDrag(const eng::PointerEventData& e) override { OnBeginDrag(e); }
    void onEndDrag(const eng::PointerEventData& e) override { OnEndDrag(e); }

  private:
    eng::Task waitOneFrame();
    eng::Task initPage(int32_t index);
    void showArrows(int32_t index);
    void goTo(int32_t index);
    float horizontal();
};

} // namespace game
