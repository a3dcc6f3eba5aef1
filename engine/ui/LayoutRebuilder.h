#pragma once
// Layout rebuilds. A change marks the topmost rect of its chain of layout groups; the UI system rebuilds the
// marked roots once per frame after LateUpdate (and when a scroll view needs fresh bounds). Game code that reads
// laid-out positions right after building a screen forces a rebuild.

#include "engine/ui/ILayout.h"

#include <functional>

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuild the layout of this rect and everything it controls now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The whole rebuild of one root (horizontal, then vertical).
    static void Rebuild(RectTransform& root);
};

// Sizes of a rect as its parent's layout group sees them: the highest-priority layout element decides.
class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, int axis);
    [[nodiscard]] static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    [[nodiscard]] static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    [[nodiscard]] static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    [[nodiscard]] static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    [[nodiscard]] static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    [[nodiscard]] static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
    [[nodiscard]] static float GetLayoutProperty(const RectTransform& rect,
                                                 const std::function<float(const ILayoutElement&)>& property,
                                                 float defaultValue);
    // Whether a child is skipped by layout groups (inactive, or its layout element ignores layout).
    [[nodiscard]] static bool IsIgnored(const RectTransform& rect);
};

}  // namespace engine
