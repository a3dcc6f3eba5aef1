/*
 * Measures a group's children and places them, one axis at a time: axis 0 is width, axis 1 is
 * height. The horizontal calculation gathers the children into rectChildren_, which the later
 * steps read, so it has to come first. For each axis CalcAlongAxis stores totals, and
 * SetChildrenAlongAxis reads them back through the getters to divide the rect's actual size. Both
 * take child sizes from GetChildSizes, so what was measured is what gets placed.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>

namespace engine {

// LayoutGroup

RectTransform& LayoutGroup::rectTransform() const {
    auto* rect = RectTransform::Of(gameObject());
    assert(rect && "a layout group needs a RectTransform");
    return *rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is refreshed only here: a child added, removed or ignored afterwards is noticed at
    // the next horizontal calculation. Inactive children count as ignored, and children without a
    // RectTransform are passed over.
    rectChildren_.clear();
    for (Transform* child : transform().children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect && !LayoutUtility::IsIgnored(*rect)) rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(childAlignment);
    // Relies on TextAnchor being numbered row by row, three to a row: value 5 is column 2, row 1,
    // giving 1.0 across (right) and 0.5 down (middle).
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().size()[axis];
    const float surplus = available - required;
    // Alignment shares out the space left after padding. With width 200, padding 10 on both sides,
    // content 100 and alignment 0.5, the surplus is 80 and content starts at 10 + 40 = 50. A
    // negative surplus moves the start back, so centred content that is too big spills over evenly
    // on both sides.
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    // Both anchors sit on the parent's top-left corner, so sizeDelta is the child's size itself.
    // Only the given axis of size and position changes, which keeps the result of the other axis's
    // pass.
    const Vector2 anchor(0.0f, 1.0f);
    Vector2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    Vector2 position = child.anchoredPosition();
    const float pivot = child.pivot()[axis];
    // The position is that of the pivot, and y grows upward while pos is measured downward. With
    // pos 10, size 40, pivot 0.5 and scale 1, x becomes 10 + 20 = 30 and y becomes -10 - 20 = -30.
    position[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetPlacement(anchor, anchor, position, sizeDelta);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    const Vector2 anchor(0.0f, 1.0f);
    Vector2 position = child.anchoredPosition();
    const float size = child.sizeDelta()[axis];
    const float pivot = child.pivot()[axis];
    position[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetPlacement(anchor, anchor, position, child.sizeDelta());
}

void LayoutGroup::OnEnable() {
    if (auto* rect = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnDisable() {
    if (auto* rect = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// HorizontalOrVerticalLayoutGroup

bool HorizontalOrVerticalLayoutGroup::ConsumeSettingsChange() {
    // The tuple has to match seen_ element for element: the five base settings first, then the
    // eight declared by this class.
    return UpdateSnapshot(
        seen_, std::tuple_cat(BaseSettings(),
                              std::tuple(spacing, childForceExpandWidth, childForceExpandHeight, childControlWidth,
                                         childControlHeight, childScaleWidth, childScaleHeight, reverseArrangement)));
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled has equal min and preferred sizes, so its cell never
    // shrinks below its own size.
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1 but leaves a larger one alone. For an uncontrolled child
    // this widens the cell around it, not the child.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // Across the group's direction the largest child decides; along it the children add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (const RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // Every child added one spacing, but n children have only n - 1 gaps. With padding 20,
    // children of 50 and 30 and spacing 10, the sum is 20 + 60 + 40 - 10 = 110. Without children
    // the total stays at the padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    const float axisPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

    // Reverses a copy, so rectChildren_ keeps the hierarchy order for the other axis and for
    // callers of rectChildren().
    std::vector<RectTransform*> ordered = rectChildren_;
    if (reverseArrangement) std::reverse(ordered.begin(), ordered.end());

    if (alongOtherAxis) {
        const float innerSize = size - axisPadding;
        for (RectTransform* child : ordered) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->localScale()[axis] : 1.0f;
            // A flexible child fills the inner size; others stop at their preferred size. With
            // size 200, padding 20 and preferred 100, the result is 180 or 100. A min of 250 gives
            // 250 and overflows. The inner max keeps the upper bound from falling below min, which
            // std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The child keeps its own size and is aligned inside the cell reserved for it.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildPositionAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    const float totalMin = axis == 0 ? GetMinWidth() : GetMinHeight();
    const float totalPreferred = axis == 0 ? GetPreferredWidth() : GetPreferredHeight();
    const float totalFlexible = axis == 0 ? GetFlexibleWidth() : GetFlexibleHeight();
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        // With no flexible child to absorb the surplus, the whole run of children is shifted by
        // the alignment. The stored totals include padding and GetStartOffset adds it again, hence
        // the subtraction. Otherwise the surplus becomes an amount per unit of weight: size 300
        // and preferred 200 with weights 1 and 3 give 25, so the children grow by 25 and 75.
        if (totalFlexible == 0)
            pos = GetStartOffset(axis, totalPreferred - axisPadding);
        else if (totalFlexible > 0)
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Between the min and preferred totals, every child gets the same share of the way from min to preferred.
    float minToPreferred = 0;
    // The check avoids dividing by zero when min and preferred totals are equal. Below the min
    // total the clamp gives 0, so children stay at their min size and overflow the rect.
    if (totalMin != totalPreferred) minToPreferred = math::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = ordered[static_cast<std::size_t>(i)];
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->localScale()[axis] : 1.0f;
        // With totals of 100 and 200 and a size of 150 the share is 0.5, so a child with min 20
        // and preferred 60 gets 40. Flexible growth is added only when the size exceeds the
        // preferred total, where the share is already 1 or min equals preferred.
        float childSize = math::LerpUnclamped(min, preferred, minToPreferred);
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildPositionAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, as CalcAlongAxis measured it, while the child itself was
        // given the unscaled one.
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come before CalcAlongAxis, which would otherwise measure the previous list of children.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

}  // namespace engine
