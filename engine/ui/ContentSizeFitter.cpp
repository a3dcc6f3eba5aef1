/*
 * Sets the size of its own rect, one axis at a time, to what LayoutUtility reports for it.
 * Switching the fitter on or off marks the rect for a layout rebuild.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rect = RectTransform::Of(*this);
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained || !rect) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

bool ContentSizeFitter::ConsumeSettingsChange() {
    // The fit modes are plain fields without setters, so a change shows only against the snapshot
    // in seen_.
    return UpdateSnapshot(seen_, std::tuple(horizontalFit, verticalFit));
}

void ContentSizeFitter::OnEnable() {
    if (auto* rect = RectTransform::Of(*this)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::OnDisable() {
    if (auto* rect = RectTransform::Of(*this)) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
