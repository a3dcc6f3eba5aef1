/*
 * Lays children out in equal cells. The two Calculate passes report the space the grid wants, the
 * horizontal set pass gives each child its cell size, and the vertical set pass works out columns
 * and rows and places everyone. All four share rectChildren_. The flexible row count is derived
 * from the rect's width, so the width must be settled before the vertical passes run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// True on the first call, as nothing has been seen yet. A new setting has to join both this tuple
// and the type of seen_, in the same position.
bool GridLayoutGroup::ConsumeSettingsChange() {
    return UpdateSnapshot(
        seen_, std::tuple_cat(BaseSettings(), std::tuple(startCorner, startAxis, cellSize.x, cellSize.y, spacing.x,
                                                         spacing.y, constraint, constraintCount)));
}

namespace {
// Division rounded up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines, and no children give
// 0.
int CeilDiv(int count, int per) { return per <= 0 ? count : (count + per - 1) / per; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    const int fixedCount = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixedCount;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, fixedCount);
    } else {
        // Flexible grids prefer a roughly square shape and accept a single column as minimum: 10
        // children prefer 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float h = static_cast<float>(padding.horizontal());
    // Each column counts a cell and a gap, and the last gap is taken off again. With cells of 100,
    // spacing 10 and no padding, 4 columns need 4 * 110 - 10 = 430.
    SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          h + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    const int fixedCount = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixedCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixedCount;
    } else {
        const float width = rectTransform().size().x;
        // Adding one spacing makes up for the last column having no gap after it. A width of 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the extra 0.001 keeps
        // float rounding from turning that into 2.
        const int perRow = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, perRow);
    }
    const float space =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // Minimum and preferred height are equal, since the row count is already decided.
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sizes on the horizontal pass; positions need both sizes and come on the vertical pass.
    for (RectTransform* child : rectChildren_) {
        // With both anchors on one point, the size delta is the child's full size, whatever the
        // parent measures.
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    const Vector2 size = rectTransform().size();
    const int fixedCount = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixedCount;
        // With no more children than columns, cellsY keeps its starting value of 1.
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixedCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.x - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.y - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
    }
    // This relies on the order of Corner: the remainder says right, the quotient says lower.
    // LowerRight is 3, so both are 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 1, actualX = 1, actualY = 1;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The block is measured by the columns in use, not those that would fit: 3 children where
        // 10 fit give actualX = 3, so alignment works on the visible cells.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = constraint == Constraint::FixedRowCount
                      ? std::min(cellsY, count)
                      : std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = constraint == Constraint::FixedColumnCount
                      ? std::min(cellsX, count)
                      : std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    const Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (startAxis == Axis::Horizontal) {
            // The remainder moves along the start axis and the quotient across it: with 3 per row,
            // child 4 lands at x = 1, y = 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Right and lower corners mirror the index inside the block: with 3 columns, x = 0 becomes
        // 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace engine
