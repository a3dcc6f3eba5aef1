/*
 * Checks how the home screen's pager picks, shows and settles on a page, and how the taskbar and a
 * nested list work with it. The fixture builds a MainUIScreen on the widget canvas, keeps pointers
 * to its pager and taskbar, and records page changes in a list. Fixture tests send drags and taps
 * through the input or call the pager directly, run frames where a settle or layout is needed,
 * then compare page, normalised position, widgets or recorded changes. Two plain tests do without
 * the fixture: one covers degenerate pager sizes, the other the rule that splits drags between a
 * list and the pager.
 */
#include "home/MainScrollRect.h"

#include "core/ui/UIButton.h"
#include "engine/animation/Animation.h"
#include "engine/ui/ScrollRect.h"
#include "home/MainUIScreen.h"
#include "home/MainUITaskbar.h"
#include "home/SubScrollRect.h"
#include "tests/core/ui/WidgetTestSupport.h"

#include <cmath>
#include <vector>

namespace {

// The home screen's pager on the reference canvas, driven by drags as a finger would.
class MainScrollRectTest : public testing_support::WidgetTest {
protected:
    MainScrollRectTest() {
        home = &MainUIScreen::Create(*canvasRect);
        pager = home->mainScrollRect.Get();
        taskbar = home->mainUITaskbar.Get();
        pager->onPageChanged.Add([this](int page) { changes.push_back(page); });
        Frames();  // the screen starts: taskbar, pager, page 2
        // The listener was added before the first frames, so anything start-up reports lands in
        // the list too; clearing it leaves each test with only the page changes it causes itself.
        changes.clear();
    }

    // A drag across the middle of the screen by `dx` canvas units in `steps` moves, then the settle.
    void Swipe(float dx, int steps) {
        // The path is centred on x = 360, so dx = 120 runs from 300 to 420. A positive dx moves
        // the finger right, which brings in a lower page.
        input->Drag(0, {360 - dx / 2, 700}, {360 + dx / 2, 700}, steps);
        Frames(90);
    }
    [[nodiscard]] float Position() const { return pager->horizontalNormalizedPosition(); }
    [[nodiscard]] float ButtonWidth(int i) const {
        return taskbar->listButtonRect[static_cast<std::size_t>(i)]->sizeDelta().x;
    }

    MainUIScreen* home = nullptr;
    MainScrollRect* pager = nullptr;
    MainUITaskbar* taskbar = nullptr;
    std::vector<int> changes;
};

TEST_F(MainScrollRectTest, StartsOnTheBattlePageShowingOnlyItsContent) {
    EXPECT_EQ(pager->currentPage(), MainUIScreen::battlePage);
    EXPECT_EQ(pager->pageCount, 5);
    EXPECT_FLOAT_EQ(pager->pageWidth, 720);
    // The width here is the distance the content can travel, not the sum of the pages: five pages
    // of 720 leave four page widths, 2880, so page 2 sits at 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(pager->contentWidth, 720 * 4);
    EXPECT_FLOAT_EQ(Position(), 0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(home->PageContent(i)->gameObject().activeSelf(), i == 2) << i;
    EXPECT_FLOAT_EQ(ButtonWidth(2), MainUITaskbar::wideWidth);
}

// Where a drag from the battle page ends: by where it was let go (slow drags: every step under the threshold),
// or by its last step alone (flicks), stepping over locked pages.
TEST_F(MainScrollRectTest, DragReleaseChoosesThePage) {
    struct Case {
        const char* name;
        int from;
        float to;     // normalised position let go at; a flick when NaN
        float flick;  // the flick's direction: + finger to the right
        bool lockTalent;
        bool lockEquipment;
        int page;
    };
    // NaN marks a flick because 0 is itself a valid release position; NaN never equals anything,
    // hence the std::isnan test below.
    const float none = std::nanf("");
    // The slow cases put the page borders between 0.39 and 0.41 and between 0.59 and 0.61, not
    // halfway between neighbours at 0.375 and 0.625. So 0.39 goes to page 1 although page 2, at
    // 0.5, is nearer than page 1, at 0.25.
    const Case cases[] = {
        {"let go at 0.39", 2, 0.39f, 0, false, false, 1},
        {"let go at 0.41 settles back", 2, 0.41f, 0, false, false, 2},
        {"let go at 0.61", 2, 0.61f, 0, false, false, 3},
        {"let go at 0.59 settles back", 2, 0.59f, 0, false, false, 2},
        {"let go on a locked page steps past it", 2, 0.39f, 0, true, false, 0},
        {"flick right", 2, none, 1, false, false, 1},
        {"flick left", 2, none, -1, false, false, 3},
        {"flick right over the locked talents", 2, none, 1, true, false, 0},
        {"flick left over the locked equipment", 2, none, -1, false, true, 4},
        {"flick right on the first page stays", 0, none, 1, false, false, 0},
        {"flick left on the last page stays", 4, none, -1, false, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Locks outlive a case, so both are lifted first. The case's own locks are set only once
        // the pager stands on its start page, which keeps the current page an unlocked one.
        pager->UpdateLocked(1, false);
        pager->UpdateLocked(3, false);
        pager->SetPage(c.from);
        Frames(2);
        pager->UpdateLocked(1, c.lockTalent);
        pager->UpdateLocked(3, c.lockEquipment);
        // For a slow drag to 0.39 from 0.5, the distance is 0.11 * 2880 = 316.8 units to the
        // right; over 80 moves that is about 4 units each, below the threshold of 10, so the
        // release position decides and not the last step.
        if (std::isnan(c.to)) {
            Swipe(c.flick * 120, 3);  // 40 units a step, the threshold is 10
        } else {
            // the content follows the finger (moving it right lowers the position), in slow steps
            Swipe((Position() - c.to) * pager->contentWidth, 80);
        }
        EXPECT_EQ(pager->currentPage(), c.page);
        EXPECT_FALSE(pager->isUpdating) << "settled";
        // Pages lie a quarter apart, so page 3 must rest at 3 / 4 = 0.75.
        EXPECT_FLOAT_EQ(Position(), static_cast<float>(c.page) / 4);
        EXPECT_EQ(pager->pointerDeltaPos, 0);
    }
}

TEST_F(MainScrollRectTest, TheCurrentOrALockedPageChangesNothing) {
    pager->UpdateLocked(1, true);
    // Page 2 is the current one and page 1 the locked one; both the animated and the immediate
    // call must ignore them without reporting a change.
    for (const int page : {2, 1}) {
        pager->ScrollToPage(page);
        pager->SetPage(page);
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(pager->currentPage(), 2);
    pager->SetPage(99);  // clamped to the last page
    EXPECT_EQ(pager->currentPage(), 4);
    EXPECT_EQ(changes, (std::vector<int>{4}));
}

TEST_F(MainScrollRectTest, NextAndPreviousWrapAround) {
    pager->SetPage(4);
    pager->NextPage();
    EXPECT_EQ(pager->currentPage(), 0);
    pager->PreviousPage();
    EXPECT_EQ(pager->currentPage(), 4);
    // No frame runs between the calls, so each change must be reported within the call that makes
    // it, SetPage included.
    EXPECT_EQ(changes, (std::vector<int>{4, 0, 4}));
}

TEST_F(MainScrollRectTest, TheSettleStopsExactlyOnItsTarget) {
    pager->ScrollToPage(0);
    EXPECT_TRUE(home->PageContent(0)->gameObject().activeSelf()) << "the page scrolled to shows at once";
    EXPECT_FALSE(home->PageContent(2)->gameObject().activeSelf());
    int frames = 0;
    // The cap of 300 frames turns a settle that never ends into a failed check instead of a hang.
    while (pager->isUpdating && frames < 300) {
        Frames();
        ++frames;
    }
    EXPECT_LT(frames, 120);
    EXPECT_TRUE(pager->isEndUpdate);
    // Compared exactly, not within float tolerance: the settle has to land on its target rather
    // than creep towards it.
    EXPECT_EQ(Position(), 0.0f);
}

TEST_F(MainScrollRectTest, TheTaskbarWidensTheCurrentButtonAndFollowsThePosition) {
    pager->ScrollToPage(0);
    Frames(2);
    EXPECT_FLOAT_EQ(ButtonWidth(0), MainUITaskbar::wideWidth);
    for (const int i : {1, 2, 3, 4}) EXPECT_FLOAT_EQ(ButtonWidth(i), MainUITaskbar::narrowWidth) << i;
    EXPECT_TRUE(taskbar->listButtonAnimation[0]->IsPlaying(taskbar->buttonActivedAnim));
    EXPECT_TRUE(taskbar->listButtonAnimation[2]->IsPlaying(taskbar->buttonDisableAnim));
    Frames(90);
    EXPECT_FLOAT_EQ(taskbar->slider->anchoredPosition().x, 0);

    // a tap on the equipment button scrolls there; the highlight follows the position
    pager->SetPage(3);
    Frames();
    // The highlight's offset is the normalised position times its travel: page 3 of 0 to 4 gives
    // 0.75, page 0 gives 0 as checked above.
    EXPECT_FLOAT_EQ(taskbar->slider->anchoredPosition().x, 0.75f * MainUITaskbar::sliderTravel);
    pager->SetPage(2);
    Frames();
    // Button widths change with the current page, so the tap point is worked out from two opposite
    // corners at this moment instead of being a fixed coordinate.
    const auto corners = taskbar->listButtonRect[4]->GetWorldCorners();
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Frames(90);
    EXPECT_EQ(pager->currentPage(), 4);
    float total = 0;
    for (int i = 0; i < 5; ++i) total += ButtonWidth(i);
    EXPECT_FLOAT_EQ(total, 720) << "four narrow buttons and a wide one fill the bar";
}

TEST_F(MainScrollRectTest, LockedPagesShowTheLockIcon) {
    home->UpdateLocked(1, true);
    home->UpdateLocked(3, true);
    // Page 3 is locked and opened again, so its icons must swap back; only page 1 ends up with the
    // lock in place of its icon.
    home->UpdateLocked(3, false);
    for (int i = 0; i < 5; ++i) {
        engine::Transform* button = taskbar->listButtonRect[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(button->Find("IconLock")->gameObject().activeSelf(), i == 1) << i;
        EXPECT_EQ(button->Find("Icon")->gameObject().activeSelf(), i != 1) << i;
    }
}

// A single page leaves no travel (720 * 0 = 0) and a zero width leaves no page size, the two
// divisors that could turn a position into NaN. Page 0 must stay current through next, an
// out-of-range scroll and a frame.
TEST(MainScrollRectShape, OnePageOrNoWidthDividesByNothing) {
    engine::Scene scene;
    // The objects below are created without naming a scene, so the local one is made current
    // first.
    engine::Scene::SetCurrent(&scene);
    for (const float width : {720.0f, 0.0f}) {
        engine::RectTransform& view = engine::RectTransform::Create("Pager");
        view.SetSizeDelta({width, 400});
        engine::RectTransform& pages = engine::RectTransform::Create("Pages", &view);
        engine::RectTransform::Create("Only", &pages);
        auto& pager = view.gameObject().AddComponent<MainScrollRect>();
        pager.content = &pages;
        pager.Init(true, false);
        EXPECT_EQ(pager.contentTargetPos, 0);
        EXPECT_EQ(pager.GetPage(), 0);
        pager.NextPage();
        pager.ScrollToPage(3);
        EXPECT_EQ(pager.currentPage(), 0);
        EXPECT_FALSE(pager.locked().has_value()) << "no lock list: nothing is locked";
        EXPECT_FALSE(pager.IsLocked(0));
        scene.Frame(1.0f / 60);
        EXPECT_EQ(pager.contentTargetPos, 0);
    }
}

TEST(SubScrollRectDirection, FirstStepsFromVerticalToSideways) {
    struct Case {
        float degreesFromUp;
        bool pager;
    };
    const Case cases[] = {{0, false},  {30, false},  {45, false},  {60, true},  {90, true},
                          {120, true}, {135, false}, {150, false}, {180, false}};
    for (const Case& c : cases) {
        const float radians = c.degreesFromUp * 3.14159265f / 180;
        for (const float side : {1.0f, -1.0f}) {
            // The angle is measured from straight up, so the sine gives the sideways part and the
            // cosine the vertical one; side mirrors it. At 60 degrees the step is about (10.4, 6)
            // and goes to the pager, while at 45 both parts are about 8.5 and the list keeps it.
            const engine::Vector2 step{side * std::sin(radians) * 12, std::cos(radians) * 12};
            EXPECT_EQ(SubScrollRect::GoesToThePager(step), c.pager) << c.degreesFromUp << " side " << side;
        }
    }
}

// A vertical list on the battle page hands sideways drags to the pager and keeps the others.
TEST_F(MainScrollRectTest, AListOnAPageHandsSidewaysDragsToThePager) {
    engine::Transform& page = *home->PageContent(2);
    engine::RectTransform& listRect = Rect("List", {360, 640}, {600, 800}, &page);
    listRect.gameObject().AddComponent<engine::Image>().color = {1, 1, 1, 0.1f};
    engine::RectTransform& items = Rect("Items", {300, 1200}, {600, 2400}, &listRect);
    auto& list = listRect.gameObject().AddComponent<engine::ScrollRect>();
    list.content = &items;
    list.horizontal = false;
    auto& adapter = listRect.gameObject().AddComponent<SubScrollRect>();
    // The adapter needs to be told which pager receives the sideways drags before the first drag
    // arrives.
    adapter.mainScrollRect = pager;
    Frames(2);

    input->Drag(0, {300, 600}, {300, 300}, 10);  // straight down: the list
    Frames(90);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_TRUE(pager->enabled());
    EXPECT_TRUE(list.enabled());

    // Each of the four steps is (75, 5): clearly sideways, and far over the flick threshold of 10,
    // so the pager turns one page.
    input->Drag(0, {200, 640}, {500, 660}, 4);  // a flick to the right: the talents page
    Frames(90);
    EXPECT_EQ(pager->currentPage(), 1);
    // Whichever of the two took the drag, both must be enabled afterwards, or the next drag in the
    // other direction would find its receiver switched off.
    EXPECT_TRUE(pager->enabled());
    EXPECT_TRUE(list.enabled());
    EXPECT_TRUE(adapter.firstDrag);
}

}  // namespace
