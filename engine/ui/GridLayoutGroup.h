#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a grid of equal cells, filled along startAxis from startCorner; the constraint fixes the number of
// columns or rows (Flexible fits as many as the rect allows).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    [[nodiscard]] bool ConsumeSettingsChange() override;

private:
    std::optional<std::tuple<int, int, int, int, TextAnchor, Corner, Axis, float, float, float, float, Constraint, int>>
        seen_;
};

}  // namespace engine
