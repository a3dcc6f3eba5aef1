/*
 * Checks a panel that grows to fit its visible rows and shrinks back, by tap, by direct toggle and
 * by being enabled or disabled. The tests advance frames by known times and read the panel's
 * height, with the arrow's angle and the cover button as the immediate signs of the state. The
 * panel starts 5 high, and its three visible rows open it to 215.
 */
#include "core/ui/ExpandableUICtrl.h"

#include "WidgetTestSupport.h"
#include "core/ui/UIButton.h"
#include "engine/ui/Button.h"

namespace {

using testing_support::WidgetTest;

class ExpandableUICtrlTest : public WidgetTest {
protected:
    // A panel with an expand button, a button over the opened panel, an arrow and four rows (one hidden).
    ExpandableUICtrlTest() {
        engine::RectTransform& panel = Rect("Panel", {360, 640}, {600, 5});
        // Kept inactive until the control has all its references, so that enabling it finds them
        // set.
        panel.gameObject().SetActive(false);
        expand = &Widget<UIButton>("Expand", {360, 1200}, {100, 60});
        cover = &Widget<engine::Button>("Cover", {360, 300}, {600, 200});
        arrow = &Rect("Arrow", {0, 0}, {20, 20}, &panel);
        content = &Rect("Content", {0, 0}, {600, 0}, &panel);
        for (int i = 0; i < 4; ++i) Rect("Row" + std::to_string(i), {0, 0}, {600, 65}, content);
        // The hidden fourth row must not count: with it the open height would be 280 instead of
        // 215.
        content->GetChild(3)->gameObject().SetActive(false);
        control = &panel.gameObject().AddComponent<ExpandableUICtrl>();
        control->updateDuration = 0.5f;
        control->buttonExpand = expand;
        control->buttonPanelUI = cover;
        control->arrow = arrow;
        control->content = content;
        panel.gameObject().SetActive(true);
        rect = &panel;
    }
    [[nodiscard]] float Height() const { return rect->sizeDelta().y; }

    UIButton* expand = nullptr;
    engine::Button* cover = nullptr;
    engine::RectTransform* arrow = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* rect = nullptr;
    ExpandableUICtrl* control = nullptr;
};

TEST_F(ExpandableUICtrlTest, ExpandsToTheVisibleRowsAndCollapsesBack) {
    EXPECT_FALSE(control->isExpand);
    Tap({360, 1200});
    EXPECT_TRUE(control->isExpand);
    EXPECT_TRUE(cover->gameObject().activeSelf());
    EXPECT_NEAR(arrow->localEulerAngles().z, 180, 1e-3f);

    // 15 steps add up to 0.25 s of the 0.5 s duration, so the height should be about 5 + 210 / 2 =
    // 110.
    Frames(15, 0.25f / 15);  // halfway in time: the ease is halfway in height
    EXPECT_NEAR(Height(), 5 + (215 - 5) * 0.5f, 0.5f);
    Frames(15, 0.25f / 15);
    EXPECT_NEAR(Height(), 215, 1e-3f);  // 65 x 3 visible rows + 20
    EXPECT_FALSE(control->IsAnimating());
    EXPECT_EQ(rect->sizeDelta().x, 600);

    Tap({360, 300});  // the cover closes it
    EXPECT_FALSE(control->isExpand);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_NEAR(arrow->localEulerAngles().z, 0, 1e-3f);
    // 40 steps of 1/60 s are about 0.67 s, enough to outlast the 0.5 s collapse.
    Frames(40, 0.5f / 30);
    EXPECT_NEAR(Height(), 5, 1e-3f);
}

TEST_F(ExpandableUICtrlTest, StandsStillDuringThePause) {
    control->Toggle();
    GameUpdate::Pause();
    Frames(10);
    EXPECT_EQ(Height(), 5);
    GameUpdate::Resume();
    Frames(40);
    EXPECT_NEAR(Height(), 215, 1e-3f);
}

// Disabling in mid-animation snaps to the collapsed state without needing another frame. With
// expandOnEnable set, the next enabling starts the expansion by itself.
TEST_F(ExpandableUICtrlTest, DisablingCollapsesAtOnce) {
    control->Toggle();
    Frames(10);
    rect->gameObject().SetActive(false);
    EXPECT_FALSE(control->isExpand);
    EXPECT_EQ(Height(), 5);
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_FALSE(control->IsAnimating());

    control->expandOnEnable = true;
    rect->gameObject().SetActive(true);
    EXPECT_TRUE(control->isExpand);
    Frames(40);
    EXPECT_NEAR(Height(), 215, 1e-3f);
}

}  // namespace
