#pragma once
// The home screen's pager (also the chapter picker's): a horizontal scroll view whose content holds one page per
// child, each as wide as the pager. A drag ends on a page chosen by its last step (a flick) or by where the content
// was let go, stepping over locked pages, and then settles there. Positions are normalised: 0 the first page, 1
// the last. The drag events of the pager are the scroll view's onDragStart and onDragStep, raised after the base
// handling; the flick threshold and pointerDeltaPos are both screen pixels.

#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"

#include <optional>
#include <vector>

class MainScrollRect : public engine::ScrollRect, public engine::IPointerClickHandler {
public:
    engine::Event<> onClick;
    engine::Event<int> onPageChanged;  // the new page, after every change of page

    bool isUpdating = false;   // the settle towards contentTargetPos runs
    bool isDragging = false;   // a drag is under way
    bool isEndUpdate = false;  // the settle has reached its target
    bool hiddenOutsight = false;
    float pageWidth = 0;         // width of the pager's rect
    float contentWidth = 0;      // pageWidth * (pageCount - 1), the scrollable width
    float pointerDeltaPos = 0;   // horizontal movement of the last drag step, screen pixels (positive: to the right)
    float contentDeltaPos = 0;   // last horizontal normalised position reported by the scroll view
    float contentTargetPos = 0;  // normalised position of the current page
    int pageCount = 0;           // pages (children of the content) when Init ran
    int dragThreshold = 0;       // the event system's drag threshold, screen pixels

    [[nodiscard]] int currentPage() const { return currentPage_; }
    // Null unless Init asked for locks; then one entry per page (five at least), all false at first.
    [[nodiscard]] const std::optional<std::vector<bool>>& locked() const { return locked_; }

    void Init(bool hiddenOutsightPages, bool useLock);
    // An instant jump; nothing for the current page or a locked page. Indices are clamped to the pages there are.
    void SetPage(int pageIndex);
    // An animated change; nothing for the current page or a locked page. Indices are clamped to the pages there are.
    void ScrollToPage(int pageIndex);
    // The next page (page 0 after the last) and the previous one (the last before page 0).
    void NextPage();
    void PreviousPage();
    void UpdateLocked(int index, bool state);
    [[nodiscard]] bool IsLocked(int index) const;
    // The page under the current position.
    [[nodiscard]] int GetPage() const;

    // Page sizes from the pager's width, then a settle towards the current page.
    void RecalculatePages();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnValueChanged(engine::Vector2 position);
    // Only the current page's content is active.
    void ShowCurrentPageOnly();
    void StartSettle();
    [[nodiscard]] float TargetOf(int page) const;
    [[nodiscard]] int PageInRange(int page) const;

    int currentPage_ = 0;
    std::optional<std::vector<bool>> locked_;
    bool subscribed_ = false;
};
