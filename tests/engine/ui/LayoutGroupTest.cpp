/*
 * Checks where layout groups put their children and how a child's size travels back up through
 * size fitters. Items state preferred sizes in a layout element, a frame runs the layout, and the
 * resulting rects are turned into distances from the parent's top-left corner, so the expected
 * numbers read like a drawing. A change shows after the next frame or after a forced rebuild, so
 * the checks come after one of these.
 */
#include "engine/ui/LayoutGroup.h"

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine::test {

class LayoutGroupTest : public UITest {
protected:
    // A child's rect in its parent's rect, measured from the parent's top-left corner (x right, y down).
    static Rect FromTopLeft(const RectTransform& child) {
        // Dereferenced without a check, so the child must have a parent with a rect.
        const RectTransform& parent = *child.parentRect();
        const Vector3 p = child.localPosition();
        const Rect r = child.rect();
        // The child's rect is relative to its own pivot, so adding the local position gives its
        // edge in the parent's space. In a parent 600 wide with a centred pivot, xMin is -300, and
        // a child edge at -290 gives 10.
        const float left = p.x + r.xMin() - parent.rect().xMin();
        // Local y grows upwards, so the distance down from the top is the parent's upper edge
        // minus the child's.
        const float top = parent.rect().yMax() - (p.y + r.yMax());
        return {left, top, r.width, r.height};
    }
    // The sizes are wishes, not results: in the row test, items that prefer a height of 30 end up
    // 80 high.
    RectTransform& Item(const std::string& name, RectTransform& parent, float preferredWidth, float preferredHeight) {
        RectTransform& rect = RectTransform::Create(name, &parent);
        auto& element = rect.gameObject().AddComponent<LayoutElement>();
        element.preferredWidth = preferredWidth;
        element.preferredHeight = preferredHeight;
        return rect;
    }
    static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
        EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
        EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
    }
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenWithSpacingAndPadding) {
    RectTransform& row = Child("row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: the first child starts at x 10, y 5, and the height
    // left for children is 100 - 5 - 15 = 80.
    group.padding = {10, 20, 5, 15};
    group.spacing = 15;
    // Keeps the children at their preferred widths; otherwise the row's spare width would be
    // shared out among them.
    group.childForceExpandWidth = false;
    RectTransform& a = Item("a", row, 100, 30);
    RectTransform& b = Item("b", row, 50, 30);
    RectTransform& c = Item("c", row, 80, 30);
    Frame();
    ExpectRect(FromTopLeft(a), {10, 5, 100, 80}, "a");
    // b starts at 10 + 100 + 15 = 125, and c at 125 + 50 + 15 = 190.
    ExpectRect(FromTopLeft(b), {125, 5, 50, 80}, "b");
    ExpectRect(FromTopLeft(c), {190, 5, 80, 80}, "c");
    EXPECT_NEAR(group.GetPreferredWidth(), 10 + 100 + 15 + 50 + 15 + 80 + 20, 0.01f);

    // centred children, and a hidden child leaves no gap (noticed at the next frame)
    group.childAlignment = TextAnchor::MiddleCenter;
    b.gameObject().SetActive(false);
    Frame();
    const float used = 100 + 15 + 80;
    // The padding leaves 570 and the two children with one gap use 195, so half of the spare 375
    // goes in front: 10 + 187.5 = 197.5. c follows 100 + 15 = 115 after a.
    const float start = 10 + (600 - 30 - used) * 0.5f;
    ExpectRect(FromTopLeft(a), {start, 5, 100, 80}, "a centred");
    ExpectRect(FromTopLeft(c), {start + 115, 5, 80, 80}, "c centred");
}

TEST_F(LayoutGroupTest, VerticalGroupSharesSpareSpaceByFlexibleWeight) {
    RectTransform& column = Child("column", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 400});
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 10;
    RectTransform& a = Item("a", column, -1, 60);
    RectTransform& b = Item("b", column, -1, 60);
    b.gameObject().GetComponent<LayoutElement>()->flexibleHeight = 3;
    RectTransform& c = Item("c", column, -1, 60);
    // With forced expansion off, a has no flexible height and so gets nothing of the spare space.
    group.childForceExpandHeight = false;
    c.gameObject().GetComponent<LayoutElement>()->flexibleHeight = 1;
    Frame();
    // 400 - 20 padding - 20 spacing - 180 preferred = 180 spare: b gets 135, c 45
    ExpectRect(FromTopLeft(a), {0, 10, 200, 60}, "a");
    // b is 60 + 135 = 195 high and starts at 10 + 60 + 10 = 80. c starts at 80 + 195 + 10 = 285
    // and, 105 high, ends at 390, just above the bottom padding.
    ExpectRect(FromTopLeft(b), {0, 80, 200, 195}, "b");
    ExpectRect(FromTopLeft(c), {0, 285, 200, 105}, "c");
}

TEST_F(LayoutGroupTest, GridFillsRowsWithCellsSpacingAndPadding) {
    RectTransform& grid = Child("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {100, 50};
    layout.spacing = {10, 5};
    layout.padding = {5, 5, 5, 5};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    std::vector<RectTransform*> cells;
    // Seven cells in three columns make three rows, the last with a single cell.
    for (int i = 0; i < 7; ++i) cells.push_back(&RectTransform::Create("cell" + std::to_string(i), &grid));
    Frame();
    ExpectRect(FromTopLeft(*cells[0]), {5, 5, 100, 50}, "first");
    // Index 4 is the second cell of the second row: x is 5 + 100 + 10 = 115, y is 5 + 50 + 5 = 60.
    ExpectRect(FromTopLeft(*cells[4]), {115, 60, 100, 50}, "row 2, column 2");
    ExpectRect(FromTopLeft(*cells[6]), {5, 115, 100, 50}, "row 3");
    EXPECT_NEAR(layout.GetPreferredHeight(), 5 + 3 * 50 + 2 * 5 + 5, 0.01f);

    // a grid that grows with its cells, through a size fitter
    auto& fitter = grid.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Ten cells now need a fourth row, so the fitter has to bring the height from the fixed 400 to
    // 225.
    RectTransform::Create("cell7", &grid);
    RectTransform::Create("cell8", &grid);
    RectTransform::Create("cell9", &grid);
    Frame();
    EXPECT_NEAR(grid.size().y, 5 + 4 * 50 + 3 * 5 + 5, 0.01f);
}

TEST_F(LayoutGroupTest, TextChangeResizesItsFitterAndTheRowAroundIt) {
    RectTransform& row = Child("row", nullptr, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 60}, {0, 0.5f});
    auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childForceExpandWidth = false;
    auto& rowFitter = row.gameObject().AddComponent<ContentSizeFitter>();
    // The row takes its width from its children, so a longer label has to widen the label first
    // and then the row.
    rowFitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform& icon = Item("icon", row, 40, 40);
    RectTransform& labelRect = RectTransform::Create("label", &row);
    auto& label = labelRect.gameObject().AddComponent<Text>();
    label.fontSize = 24;
    // The text is kept on one line, so its preferred width grows with its length.
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.text = "12";
    Frame();
    const float shortWidth = labelRect.size().x;
    // Guards the comparison further down: with a width of 0, three times the short width would
    // prove nothing.
    EXPECT_GT(shortWidth, 10.0f);
    EXPECT_NEAR(row.size().x, 40 + 10 + shortWidth, 0.5f);

    label.text = "12,345,678";
    Frame();
    // Ten characters against two; the factor is 3 rather than 5 because commas are narrower than
    // digits.
    EXPECT_GT(labelRect.size().x, shortWidth * 3);
    EXPECT_NEAR(row.size().x, 40 + 10 + labelRect.size().x, 0.5f);
    ExpectRect(FromTopLeft(icon), {0, 0, 40, 60}, "icon keeps its place");

    // Positions are available right after building when the layout is forced.
    RectTransform& late = Item("late", row, 30, 30);
    // No frame runs between adding the item and reading its place, so the rebuild has to position
    // it within this call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Two gaps of 10: one between icon and label, one between label and the new item.
    EXPECT_NEAR(FromTopLeft(late).x, 40 + 10 + labelRect.size().x + 10, 0.5f);
}

}  // namespace engine::test
