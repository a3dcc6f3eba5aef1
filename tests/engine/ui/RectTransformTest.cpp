/*
 * Checks how anchors, pivot, anchored position and size delta become screen rectangles, and how
 * the canvas scaler picks the scale behind them. The tests start from the fixture's canvas at its
 * 720 x 1280 reference size and make their rects with Child. Where a test changes the screen size,
 * a parent or a size, it reads the result back with no frame run in between, so the new geometry
 * has to be there at once.
 */
#include "UITestSupport.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::test {

namespace {

// World corners bottom-left and top-right, which are screen pixels under a screen-space canvas.
Rect ScreenRectOf(const RectTransform& rect) { return RectTransformUtility::ScreenBounds(rect); }

// The tolerance is a hundredth of a pixel because the edges are computed in floats; `what` goes
// into each failure message, so a loop over a table shows which case broke.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace

using RectTransformTest = UITest;

// Stretch, corner and centre anchors on the reference screen and on a taller screen (1080 x 2340 keeps the
// reference width: the canvas is 720 x 1560 units at 1.5 pixels each).
TEST_F(RectTransformTest, AnchorsAndPivotPlaceRectsOnTwoScreens) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, position, size, pivot;
        Rect onReference;  // screen pixels on 720 x 1280
        Rect onTall;       // screen pixels on 1080 x 2340
    };
    // On a stretched axis the size is added to the anchor span: 720 - 20 = 700, and the centred
    // pivot leaves 10 on either side. At a point anchor it is the size itself: 1280 - 10 - 100 =
    // 1170 is the bottom of the top-right rect.
    const Case cases[] = {
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {0, 0},
         {-20, -40},
         {0.5f, 0.5f},
         {10, 20, 700, 1240},
         {15, 30, 1050, 2280}},
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20, 100, 50}, {15, 30, 150, 75}},
        {"top-right corner, pivot at its top-right",
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {1, 1},
         {510, 1170, 200, 100},
         {765, 2175, 300, 150}},
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 100},
         {300, 80},
         {0.5f, 0.5f},
         {210, 700, 300, 80},
         {315, 1260, 450, 120}},
        {"top stretch bar", {0, 1}, {1, 1}, {0, 0}, {0, 120}, {0.5f, 1.0f}, {0, 1160, 720, 120}, {0, 2160, 1080, 180}},
    };
    // Made once and checked on both screens, so the second loop proves that existing rects follow
    // a resize.
    std::vector<RectTransform*> rects;
    for (const Case& c : cases)
        rects.push_back(&Child(c.name, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(ScreenRectOf(*rects[i]), cases[i].onReference, cases[i].name);

    ui->SetScreenSize({1080, 2340});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    EXPECT_NEAR(canvas->size().y, 1560.0f, 0.01f);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(ScreenRectOf(*rects[i]), cases[i].onTall, cases[i].name);
}

// The ratios are 1536 / 720 = 2.13 and 2048 / 1280 = 1.6. The smaller one wins, so the width grows
// to 1536 / 1.6 = 960 units.
TEST_F(RectTransformTest, WideScreenKeepsTheReferenceHeight) {
    ui->SetScreenSize({1536, 2048});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.6f);
    EXPECT_NEAR(canvas->size().x, 960.0f, 0.01f);
    EXPECT_NEAR(canvas->size().y, 1280.0f, 0.01f);
}

// A plain average of the ratios 2 and 0.5 would give 1.25, so this screen size tells the two ways
// of blending apart.
TEST_F(RectTransformTest, MatchWidthOrHeightBlendsInLogSpace) {
    scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 0.5f;
    // width ratio 2, height ratio 0.5: the geometric mean is 1
    EXPECT_NEAR(scaler->ComputeScaleFactor({1440, 640}), 1.0f, 1e-5f);
    // A match of 0 takes the width ratio alone.
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(scaler->ComputeScaleFactor({1440, 640}), 2.0f, 1e-5f);
}

TEST_F(RectTransformTest, MovingThroughTheTransformUpdatesAnchoredPosition) {
    RectTransform& rect = Child("box", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect.SetPosition({100, 200, 0});  // screen pixels
    // The scale is 1, so pixels equal units, and the offset is counted from the anchor at the
    // canvas centre, (360, 640).
    EXPECT_NEAR(rect.anchoredPosition().x, 100 - 360, 0.01f);
    EXPECT_NEAR(rect.anchoredPosition().y, 200 - 640, 0.01f);

    // Re-parenting keeps the world position by default, and keeps the anchored values when asked not to.
    RectTransform& other = Child("other", nullptr, {0, 0}, {0, 0}, {50, 50}, {200, 200}, {0, 0});
    // The centre of `other` is (150, 150), so staying at (100, 200) needs an anchored position of
    // (-50, 50).
    rect.SetParent(&other);
    EXPECT_NEAR(rect.position().x, 100, 0.01f);
    EXPECT_NEAR(rect.position().y, 200, 0.01f);
    rect.SetAnchoredPosition({0, 0});
    rect.SetParent(canvasRect, false);
    EXPECT_NEAR(rect.position().x, 360, 0.01f);
    EXPECT_NEAR(rect.position().y, 640, 0.01f);
}

TEST_F(RectTransformTest, ChildrenFollowAResizedParent) {
    RectTransform& panel = Child("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& fill = Child("fill", &panel, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0});
    EXPECT_NEAR(fill.rect().width, 200, 0.01f);
    // The fill spans the left half of the panel, so 600 gives 300, and the panel's left edge moves
    // to 360 - 300 = 60.
    panel.SetSizeDelta({600, 200});
    EXPECT_NEAR(fill.rect().width, 300, 0.01f);
    EXPECT_NEAR(ScreenRectOf(fill).x, 60, 0.01f);

    // Offsets count from the anchor corners: the left edge is 60 + 10, the bottom 540 + 10, and
    // each dimension loses 20.
    fill.SetOffsetMin({10, 10});
    fill.SetOffsetMax({-10, -10});
    ExpectRect(ScreenRectOf(fill), {70, 550, 280, 180}, "insets");
}

}  // namespace engine::test
