/*
 * Makes a horizontal scroll view come to rest on whole pages. Init counts the pages and lays them
 * out, and until it has run the page count is 0 and page changes do nothing. During a drag the
 * base class moves the content; on release OnEndDrag picks a page, and Update then eases the
 * position towards contentTargetPos. isDragging holds that easing back, and isUpdating ends it
 * once the target is reached.
 */
#include "home/MainScrollRect.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// Pages a lock list covers at least (the home screen's five).
constexpr int lockEntries = 5;
// The settle moves this share of the remaining way per second of frame time, and stops within this many pixels.
constexpr float settleRate = 10;
constexpr float settleStopPixels = 2;

}  // namespace

// With inertia off, the settle in Update is what moves the content after a release, with no
// leftover speed working against it.
void MainScrollRect::Awake() {
    horizontal = true;
    vertical = false;
    inertia = false;
    movementType = MovementType::Clamped;
}

void MainScrollRect::Init(bool hiddenOutsightPages, bool useLock) {
    // Calling Init again with locks clears the ones set before.
    if (useLock) locked_ = std::vector<bool>(static_cast<std::size_t>(lockEntries), false);
    hiddenOutsight = hiddenOutsightPages;
    engine::RectTransform* pages = content.Get();
    pageCount = pages ? pages->childCount() : 0;
    if (locked_ && static_cast<int>(locked_->size()) < pageCount) locked_->resize(static_cast<std::size_t>(pageCount));
    dragThreshold = gameObject().scene().GetSystem<engine::EventSystem>().pixelDragThreshold;
    // A second Init must not subscribe again, or each scroll change would be reported twice.
    if (!subscribed_) {
        subscribed_ = true;
        onValueChanged.Add(engine::Delegate<void(engine::Vector2)>(this, &MainScrollRect::OnValueChanged));
    }
    RecalculatePages();
}

void MainScrollRect::OnEnable() {
    ScrollRect::OnEnable();
    // Before Init there are no counted pages to lay out. Later the pager's width is read afresh
    // whenever it is enabled.
    if (subscribed_) RecalculatePages();
}

// ---- pages ----

float MainScrollRect::TargetOf(int page) const {
    // one page, or no width: every page sits at 0
    return contentWidth > 0 ? pageWidth * static_cast<float>(page) / contentWidth : 0.0f;
}

// The inner max keeps the clamp's range valid with no pages; the result is then 0.
int MainScrollRect::PageInRange(int page) const { return std::clamp(page, 0, std::max(0, pageCount - 1)); }

bool MainScrollRect::IsLocked(int index) const {
    return locked_ && index >= 0 && index < static_cast<int>(locked_->size()) && (*locked_)[static_cast<size_t>(index)];
}

void MainScrollRect::UpdateLocked(int index, bool state) {
    if (!locked_ || index < 0 || index >= static_cast<int>(locked_->size())) return;
    (*locked_)[static_cast<std::size_t>(index)] = state;
}

// Splits the range 0 to 1 into pageCount equal parts. With five pages 0.5 gives 2.5, so page 2;
// position 1 gives 5, which is clamped to 4.
int MainScrollRect::GetPage() const {
    return PageInRange(static_cast<int>(std::trunc(contentDeltaPos * static_cast<float>(pageCount))));
}

void MainScrollRect::RecalculatePages() {
    engine::RectTransform* pages = content.Get();
    pageWidth = viewRect().rect().width;
    // The last page needs no scrolling beyond its own left edge. At width 1000, five pages scroll
    // over 4000, and page 2 has its target at 2000 / 4000 = 0.5.
    contentWidth = pageWidth * static_cast<float>(std::max(0, pageCount - 1));
    if (pages) {
        // the pages side by side from the left edge, each as wide as the pager, as tall as the content
        pages->SetAnchors({0, 0}, {0, 1});
        pages->SetPivot({0, 0.5f});
        pages->SetSizeDelta({pageWidth * static_cast<float>(pages->childCount()), 0});
        for (int i = 0; i < pages->childCount(); ++i) {
            auto* page = engine::RectTransform::Of(pages->GetChild(i)->gameObject());
            if (!page) continue;
            page->SetAnchors({0, 0}, {0, 1});
            page->SetPivot({0, 0.5f});
            page->SetAnchoredPosition({pageWidth * static_cast<float>(i), 0});
            page->SetSizeDelta({pageWidth, page->sizeDelta().y});
        }
        if (auto* layout = pages->gameObject().GetComponent<engine::LayoutGroup>()) {
            layout->SetEnabled(false);
            layout->SetEnabled(true);
        }
    }
    StartSettle();
}

// Switches the first child of each page and leaves the page itself active, so the pages keep their
// places in the row.
void MainScrollRect::ShowCurrentPageOnly() {
    engine::RectTransform* pages = content.Get();
    if (!pages) return;
    for (int i = 0; i < pages->childCount(); ++i) {
        engine::Transform* page = pages->GetChild(i);
        if (page->childCount() > 0) page->GetChild(0)->gameObject().SetActive(i == currentPage_);
    }
}

void MainScrollRect::SetPage(int pageIndex) {
    pageIndex = PageInRange(pageIndex);
    if (pageIndex == currentPage_ || pageCount == 0 || IsLocked(pageIndex)) return;
    currentPage_ = pageIndex;
    // A settle still running now finds itself at its target and ends on the next Update.
    contentTargetPos = TargetOf(currentPage_);
    if (hiddenOutsight) ShowCurrentPageOnly();
    SetHorizontalNormalizedPosition(contentTargetPos);
    contentDeltaPos = contentTargetPos;
    onPageChanged.Invoke(currentPage_);
}

void MainScrollRect::ScrollToPage(int pageIndex) {
    pageIndex = PageInRange(pageIndex);
    if (pageIndex == currentPage_ || pageCount == 0 || IsLocked(pageIndex)) return;
    pointerDeltaPos = 0;
    // The page counts as current from here, so listeners hear of it while the content is still
    // moving.
    currentPage_ = pageIndex;
    StartSettle();
    onPageChanged.Invoke(currentPage_);
}

void MainScrollRect::StartSettle() {
    isUpdating = true;
    isDragging = false;
    isEndUpdate = false;
    if (hiddenOutsight) ShowCurrentPageOnly();
    contentTargetPos = TargetOf(currentPage_);
}

// Wrapping does not step over locks: if the page it lands on is locked, ScrollToPage does nothing.
void MainScrollRect::NextPage() { ScrollToPage(currentPage_ + 1 < pageCount ? currentPage_ + 1 : 0); }

void MainScrollRect::PreviousPage() { ScrollToPage(currentPage_ > 0 ? currentPage_ - 1 : pageCount - 1); }

void MainScrollRect::OnValueChanged(engine::Vector2 position) { contentDeltaPos = position.x; }

// ---- settle ----

void MainScrollRect::Update() {
    if (!isUpdating || isDragging) return;
    float position = horizontalNormalizedPosition();
    // The cap stops a long frame from overshooting: 0.05 s covers half the remaining way, 0.1 s or
    // more all of it.
    position += (contentTargetPos - position) * std::min(1.0f, engine::Time::deltaTime() * settleRate);
    const engine::RectTransform* pages = content.Get();
    const float width = pages ? pages->rect().width : 0.0f;
    // The normalised gap is turned into pixels by the content's width: 0.0003 of 5000 is 1.5,
    // close enough to snap. A width of 0 ends the settle at once.
    if (std::fabs(position - contentTargetPos) * width < settleStopPixels) {
        position = contentTargetPos;
        isEndUpdate = true;
    }
    SetHorizontalNormalizedPosition(position);
    if (isEndUpdate) isUpdating = false;
}

// ---- drags ----

void MainScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    isDragging = true;
    isEndUpdate = false;
    ScrollRect::OnBeginDrag(eventData);
}

void MainScrollRect::OnDrag(engine::PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    pointerDeltaPos = eventData.delta.x;
}

void MainScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    // a flick counts only the last step; otherwise the page the content was let go on
    int candidate = GetPage();
    // Moving right pulls the previous page into view. With a threshold of 10, a last step of +12
    // on page 2 picks page 1, and -12 picks page 3.
    if (std::fabs(pointerDeltaPos) >= static_cast<float>(dragThreshold)) {
        candidate = PageInRange(pointerDeltaPos > 0 ? currentPage_ - 1 : currentPage_ + 1);
    }
    // locked pages are stepped over, away from the current page
    if (candidate != currentPage_) {
        // With page 3 locked, a flick from page 4 goes on to page 2.
        const int step = candidate < currentPage_ ? -1 : 1;
        while (IsLocked(candidate) && candidate + step >= 0 && candidate + step < pageCount) candidate += step;
        // The search reached the end without finding an open page, so the pager stays where it
        // was.
        if (IsLocked(candidate)) candidate = currentPage_;
    }
    if (candidate != currentPage_) ScrollToPage(candidate);
    // Needed even when the page is unchanged, because ScrollToPage was not called and the content
    // must still glide back to the old target.
    isUpdating = true;
    isDragging = false;
    pointerDeltaPos = 0;
    ScrollRect::OnEndDrag(eventData);
}

void MainScrollRect::OnPointerClick(engine::PointerEventData& eventData) {
    // Letting go after a drag is not a click.
    if (!eventData.dragging) onClick.Invoke();
}
