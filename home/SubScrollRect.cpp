/*
 * Shares one drag between a vertical list and the pager around it by switching one of them off.
 * OnBeginDrag holds the pager back, the first OnDrag picks the receiver, and OnEndDrag enables
 * both and rearms firstDrag for the next drag.
 */
#include "home/SubScrollRect.h"

#include "engine/ui/ScrollRect.h"
#include "home/MainScrollRect.h"

#include <algorithm>
#include <cmath>

void SubScrollRect::Awake() { scrollRect = gameObject().GetComponent<engine::ScrollRect>(); }

void SubScrollRect::OnEnable() {
    if (engine::ScrollRect* list = scrollRect.Get()) list->SetVerticalNormalizedPosition(1);
}

bool SubScrollRect::GoesToThePager(engine::Vector2 step) {
    const float length = std::hypot(step.x, step.y);
    if (length <= 0) return false;
    // A step of (30, 10) is about 72 degrees from up and goes to the pager; (10, 30) is about 18
    // and stays with the list.
    const float degrees = std::acos(std::clamp(step.y / length, -1.0f, 1.0f)) * 180.0f / 3.14159265358979f;
    return degrees > 45 && degrees < 135;
}

void SubScrollRect::OnBeginDrag(engine::PointerEventData&) {
    if (MainScrollRect* pager = mainScrollRect.Get()) pager->SetEnabled(false);
}

void SubScrollRect::OnDrag(engine::PointerEventData& eventData) {
    MainScrollRect* pager = mainScrollRect.Get();
    engine::ScrollRect* list = scrollRect.Get();
    if (!pager || !list) return;
    // the list takes its own events while it is enabled; the pager's are handed over from here
    if (firstDrag) {
        firstDrag = false;
        const bool toPager = GoesToThePager(eventData.delta);
        pager->SetEnabled(toPager);
        list->SetEnabled(!toPager);
        // The pager has not seen this drag begin, so it gets the start before its first step.
        if (toPager) pager->OnBeginDrag(eventData);
    }
    if (pager->enabled()) pager->OnDrag(eventData);
}

void SubScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    MainScrollRect* pager = mainScrollRect.Get();
    engine::ScrollRect* list = scrollRect.Get();
    if (!pager || !list) return;
    // A disabled list means the pager had the drag, so this must be read before both are enabled
    // again.
    if (!list->enabled()) pager->OnEndDrag(eventData);
    pager->SetEnabled(true);
    list->SetEnabled(true);
    firstDrag = true;
}
