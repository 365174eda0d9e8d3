/*
 * Pages a horizontal scroll view by normalized position, with the first page at 0. InitPosList
 * sizes the content and fills posList at the end of a frame; drags and arrows then pick an index
 * into posList, and goTo sets the target that tick glides to. isDrag and stopMove decide whether
 * tick may move the view. While posList is empty, drags and arrows choose no page.
 */
#include "game/menus/page_view.h"
#include "engine/anim/tweener.h"
#include "engine/assets/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/world/world.h"
#include "game/menus/menu_support.h"
#include "game/shell/main_container.h"
#include "game/shell/utility.h"
#include "game/text_audio/dic_string_mgr.h"
#include "game/text_audio/font_manager.h"
#include <algorithm>
#include <cmath>

namespace game {

void PageView::describe(eng::TypeBuilder<PageView>& t) {
    t.field("content", &PageView::content)
        .field("moveSpeed", &PageView::moveSpeed)
        .field("sensitivity", &PageView::sensitivity)
        .field("toggleList", &PageView::toggleList)
        .field("pageName", &PageView::pageName)
        .field("btnBegin", &PageView::btnBegin)
        .field("btnLeft", &PageView::btnLeft)
        .field("btnRight", &PageView::btnRight)
        .method("OnClickBtnLeft", &PageView::OnClickBtnLeft)
        .method("OnClickBtnRight", &PageView::OnClickBtnRight)
        .method("InitPosList", &PageView::InitPosList);
}

void PageView::onCreated() {
    scrollRect = object().get<eng::ScrollRect>();
    if (btnLeft && btnRight) {
        btnLeft->onClick.addListener(this, [this] { OnClickBtnLeft(); });
        btnRight->onClick.addListener(this, [this] { OnClickBtnRight(); });
    }
    startSequence(waitOneFrame());
}

void PageView::onEnabled() {
    if (object().activeInScene()) startSequence(waitOneFrame());
}

// The wait lets layout settle first, since InitPosList reads the sizes of the surrounding rects.
eng::Task PageView::waitOneFrame() {
    co_await eng::endOfFrame();
    InitPosList();
}

// Runs from both onCreated and onEnabled. The content width is refreshed on each run, but hasAdd
// lets the positions be appended once only, or posList would hold every page twice. A run that
// finds no content or parent rect leaves hasAdd false, so a later one can still fill the list.
void PageView::InitPosList() {
    eng::Object* parent = object().parent();
    auto* parentRect = parent ? parent->get<eng::RectTransform>() : nullptr;
    if (!content || !parentRect) return;
    float w = parentRect->size().x;
    auto n = static_cast<float>(content->object().childCount());
    content->sizeDelta = {w * n, 0};
    if (hasAdd) return;
    eng::Object* holder = content->object().parent();
    auto* holderRect = holder ? holder->get<eng::RectTransform>() : nullptr;
    // The scrollable distance is wc - wp. Eight pages 800 wide in an 800 wide holder give 6400 -
    // 800 = 5600, so page 1 sits at 800 / 5600 = 1/7 and page 7 at 1.
    float wc = content->size().x, wp = holderRect ? holderRect->size().x : w;
    for (size_t i = 0; i < content->object().childCount(); ++i)
        // A view of one page has nowhere to glide: its only page sits at 0.
        posList.push_back(wc > wp ? w * static_cast<float>(i) / (wc - wp) : 0.0f);
    hasAdd = true;
}

float PageView::horizontal() {
    return scrollRect ? scrollRect->horizontalNormalizedPosition() : 0;
}

void PageView::tick() {
    if (isDrag || stopMove || !scrollRect) return;
    startTime += world().time().deltaTime;
    // With moveSpeed at 4 the glide lasts a quarter of a second. Each step starts from the current
    // position, not from where the glide began, so the view eases in and lands on the target when
    // t reaches 1.
    float t = std::clamp(startTime * moveSpeed, 0.0f, 1.0f);
    float now = horizontal();
    scrollRect->setHorizontalNormalizedPosition(now + (targetHorizontal - now) * t);
    if (t >= 1) stopMove = true;
}

void PageView::OnBeginDrag(const eng::PointerEventData&) {
    isDrag = true;
    startDragHorizontal = horizontal();
}

void PageView::OnEndDrag(const eng::PointerEventData&) {
    if (posList.empty()) {
        isDrag = false;
        return;
    }
    float p = horizontal();
    // The drag is extended by its own length times sensitivity. With eight pages and a sensitivity
    // of 0.5, a drag from 0.143 to 0.3 counts as about 0.379, which is nearer page 3 (0.429) than
    // page 2 (0.286). On a tie the lower page stays chosen.
    p = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    int32_t idx = 0;
    for (size_t i = 1; i < posList.size(); ++i)
        if (std::abs(posList[i] - p) < std::abs(posList[static_cast<size_t>(idx)] - p))
            idx = static_cast<int32_t>(i);
    currentPageIndex = idx;
    showArrows(idx);
    goTo(idx);
}

void PageView::showArrows(int32_t index) {
    if (!btnLeft || !btnRight) return;
    btnLeft->object().setActive(true);
    btnRight->object().setActive(true);
    if (index == 0) btnLeft->object().setActive(false);
    // Page indexes start at 0, so this is the eighth page.
    if (index == kLastArrowPage) btnRight->object().setActive(false);
}

// The index must lie inside posList; callers clamp it or take it from the list. Clearing isDrag
// and stopMove is what lets tick start the glide, and startTime restarts its clock.
void PageView::goTo(int32_t index) {
    SetToggle(index);
    SetPageName(index + 1);
    targetHorizontal = posList[static_cast<size_t>(index)];
    isDrag = false;
    startTime = 0;
    stopMove = false;
}

void PageView::OnClickBtnLeft() {
    world().log().line("按下左键");
    Click();
    if (posList.empty()) return;
    // The clamp also covers the starting index of -1, which leads to page 0.
    int32_t idx = std::clamp(currentPageIndex - 1, 0, static_cast<int32_t>(posList.size()) - 1);
    currentPageIndex = idx;
    if (btnRight) btnRight->object().setActive(true);
    if (btnLeft && idx == 0) btnLeft->object().setActive(false);
    goTo(idx);
}

void PageView::OnClickBtnRight() {
    Click();
    if (posList.empty()) return;
    int32_t idx = std::clamp(currentPageIndex + 1, 0, static_cast<int32_t>(posList.size()) - 1);
    currentPageIndex = idx;
    if (btnLeft) btnLeft->object().setActive(true);
    if (btnRight && idx == kLastArrowPage) btnRight->object().setActive(false);
    goTo(idx);
}

void PageView::SetToggle(int32_t index) {
    if (!toggleList || index < 0) return;
    eng::Object* child = toggleList->child(static_cast<size_t>(index));
    auto* toggle = child ? child->get<eng::Toggle>() : nullptr;
    if (!toggle) return;
    toggle->setIsOn(true, false);
    // The indicator shows one page even while its group is not awake yet.
    for (auto& other : toggleList->children())
        if (auto* t = other->get<eng::Toggle>(); t && t != toggle) t->setIsOn(false, false);
}

// Takes the page number counted from 1, which is also the chapter number compared with the
// progress.
void PageView::SetPageName(int32_t index) {
    if (!pageName || !btnBegin) return;
    FontManager::_instance()->SetCurFont();
    pageName->text = DicStringMgr::getText(MainContainer::levelNamePrefix + std::to_string(index));
    pageName->font = FontManager::_instance()->curFont;
    // Only progress that exists can lock a page.
    auto open = OpenProgress();
    // With progress at chapter 2, page 2 is open and page 3 is locked: it shows the unknown name,
    // and its begin button fades out and stops reacting.
    bool locked = open && open->chapter < index;
    float alpha = 1;
    bool interactable = true;
    if (locked) {
        pageName->text = DicStringMgr::getText(MainContainer::levelName_unknown);
        alpha = 0;
        interactable = false;
    } else {
        btnBegin->object().setActive(true);
    }
    if (auto* group = btnBegin->object().get<eng::CanvasGroup>()) {
        Utility::FadeAlpha(group, alpha, 0.5f);
        group->interactable = interactable;
    }
}

void PageView::SetInitPage(int32_t index) {
    startSequence(initPage(index));
}

eng::Task PageView::initPage(int32_t index) {
    // Positions are filled at the end of a frame, so an index cannot be turned into a position
    // before then.
    co_await eng::endOfFrame();
    if (posList.empty()) {
        world().log().line(object().name + "：postList为空");
        co_return;
    }
    index = std::clamp(index, 0, static_cast<int32_t>(posList.size()) - 1);
    // Jumps straight to the page, where goTo would glide.
    if (scrollRect)
        scrollRect->setHorizontalNormalizedPosition(posList[static_cast<size_t>(index)]);
    currentPageIndex = index;
    showArrows(index);
    SetToggle(index);
    SetPageName(index + 1);
}

} // namespace game
