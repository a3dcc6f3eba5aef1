#pragma once
// Layout groups place their active children (those not ignoring layout) inside their rect minus padding.
// Horizontal and vertical groups put children in a row or column with spacing; with childControl* they size the
// children from their layout elements (min, then preferred, then flexible space shared by flexible weight),
// otherwise children keep their size; childForceExpand* makes every child at least flexible 1. Children are
// anchored to the top-left corner of the group.

#include "engine/core/Component.h"
#include "engine/ui/ILayout.h"
#include "engine/ui/LayoutTypes.h"

#include <optional>
#include <tuple>
#include <vector>

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, public ILayoutSettings {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    [[nodiscard]] float GetMinWidth() const override { return totalMin_.x; }
    [[nodiscard]] float GetPreferredWidth() const override { return totalPreferred_.x; }
    [[nodiscard]] float GetFlexibleWidth() const override { return totalFlexible_.x; }
    [[nodiscard]] float GetMinHeight() const override { return totalMin_.y; }
    [[nodiscard]] float GetPreferredHeight() const override { return totalPreferred_.y; }
    [[nodiscard]] float GetFlexibleHeight() const override { return totalFlexible_.y; }

    // The children this group places (from the last horizontal calculation).
    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    [[nodiscard]] RectTransform& rectTransform() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where content of the given size starts along an axis (top-left origin, y measured downward).
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // Place a child: pos from the left (axis 0) or top (axis 1) edge, size along the axis (or keep its size).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor = 1.0f);
    static void SetChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
    [[nodiscard]] auto BaseSettings() const {
        return std::tuple(padding.left, padding.right, padding.top, padding.bottom, childAlignment);
    }

    std::vector<RectTransform*> rectChildren_;

private:
    Vector2 totalMin_{0.0f};
    Vector2 totalPreferred_{0.0f};
    Vector2 totalFlexible_{0.0f};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    [[nodiscard]] bool ConsumeSettingsChange() override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
    std::optional<std::tuple<int, int, int, int, TextAnchor, float, bool, bool, bool, bool, bool, bool, bool>> seen_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
