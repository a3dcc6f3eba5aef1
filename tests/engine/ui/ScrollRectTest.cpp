#include "engine/ui/ScrollRect.h"

#include "UITestSupport.h"
#include "engine/ui/Mask.h"

#include <cmath>

namespace engine::test {

// A 400 x 400 viewport at the canvas centre showing the top of a 400 x 1200 vertical list.
class ScrollRectTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Image& view = Box("view", {360, 640}, {400, 400});
        view.gameObject().AddComponent<RectMask2D>();
        viewRect = &view.rectTransform();
        content = &Child("content", viewRect, {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1.0f});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->onDragStart.Add([this](PointerEventData&) { ++starts; });
        scroll->onDragStep.Add([this](PointerEventData&) { ++steps; });
        scroll->onDragEnd.Add([this](PointerEventData&) { ++ends; });
        scroll->onValueChanged.Add([this](Vector2 value) { values.push_back(value); });
        ui->Update();
    }
    float ContentY() const { return content->anchoredPosition().y; }
    // Frames until the content stops (at most 10 s); returns how many ran.
    int SettleFrames() {
        int frames = 0;
        float last = ContentY();
        for (; frames < 600; ++frames) {
            Frame();
            if (scroll->velocity() == Vector2(0.0f) && ContentY() == last) break;
            last = ContentY();
        }
        return frames;
    }

    RectTransform* viewRect = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int starts = 0, steps = 0, ends = 0;
    std::vector<Vector2> values;
};

// The content follows the finger once the drag has begun, keeps its speed after release and slows down by the
// deceleration rate: it travels velocity / ln(1 / rate) further.
TEST_F(ScrollRectTest, DragWithInertiaEndsWhereTheDecelerationTakesIt) {
    input->Drag(0, {360, 500}, {360, 700}, 10, false);  // 20 units a frame upward
    // The drag began at the first step (20 units, past the 10 px threshold), so the content trails by one step.
    EXPECT_NEAR(ContentY(), 180.0f, 0.01f);
    input->Release(0, {360, 700});
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(ends, 1);

    const float releaseVelocity = scroll->velocity().y;
    EXPECT_GT(releaseVelocity, 800.0f);  // approaching the finger's 1200 units a second
    EXPECT_LT(releaseVelocity, 1200.0f);
    const float releasedAt = ContentY();
    const int frames = SettleFrames();
    EXPECT_LT(frames, 600);
    const float expected = releaseVelocity / std::log(1.0f / scroll->decelerationRate);
    EXPECT_NEAR(ContentY() - releasedAt, expected, expected * 0.05f);
    EXPECT_LE(ContentY(), 800.0f);

    // value events: normalized position 1 at the top, falling as the list scrolls down
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().y, 1.0f - ContentY() / 800.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), values.back().y, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticEdgeGivesLessThanTheFingerAndSpringsBack) {
    input->Drag(0, {360, 700}, {360, 500}, 10, false);  // pulling the top of the list down
    EXPECT_LT(ContentY(), -1.0f);
    EXPECT_GT(ContentY(), -180.0f);
    input->Release(0, {360, 500});
    SettleFrames();
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
}

TEST_F(ScrollRectTest, ClampedViewNeverPassesItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    input->Drag(0, {360, 450}, {360, 830}, 10);  // a fast flick: inertia carries it to the bottom end
    SettleFrames();
    EXPECT_NEAR(ContentY(), 800.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentY(), 600.0f, 0.01f);
}

TEST_F(ScrollRectTest, WheelScrollsAndDisabledViewIgnoresDrags) {
    scroll->scrollSensitivity = 30;
    events->Scroll(canvas->CanvasToScreenPoint({360, 640}), {0, -2});  // two notches towards the user
    EXPECT_NEAR(ContentY(), 60.0f, 0.01f);

    scroll->SetEnabled(false);
    input->Drag(0, {360, 500}, {360, 700}, 5);
    EXPECT_NEAR(ContentY(), 60.0f, 0.01f);
    EXPECT_EQ(starts, 0);
}

namespace {

// An inner vertical list that hands drags which start sideways to an outer horizontal pager, deciding on the
// first drag step (as the home screen's lists do).
class HandSidewaysDragsOut : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<ScrollRect> own;
    Ref<ScrollRect> outer;
    bool first = true;
    bool handedOut = false;
    void OnBeginDrag(PointerEventData&) override {
        outer->SetEnabled(false);
        first = true;
    }
    void OnDrag(PointerEventData& e) override {
        if (first) {
            handedOut = std::fabs(e.delta.x) > std::fabs(e.delta.y);
            outer->SetEnabled(handedOut);
            own->SetEnabled(!handedOut);
            (handedOut ? *outer : *own).OnBeginDrag(e);
            first = false;
        }
        (handedOut ? *outer : *own).OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override {
        if (handedOut) outer->OnEndDrag(e);
        outer->SetEnabled(true);
        own->SetEnabled(true);
    }
};

}  // namespace

TEST_F(ScrollRectTest, InnerListHandsSidewaysDragsToTheOuterPager) {
    // an outer pager of three 400-wide pages around the list's viewport
    Image& pagerView = Box("pager", {360, 1000}, {400, 400});
    RectTransform& pages = Child("pages", &pagerView.rectTransform(), {0, 0}, {0, 1}, {0, 0}, {1200, 0}, {0, 0.5f});
    auto& pager = pagerView.gameObject().AddComponent<ScrollRect>();
    pager.content = Ref<RectTransform>(&pages);
    pager.vertical = false;
    pager.inertia = false;
    int pagerStarts = 0;
    pager.onDragStart.Add([&](PointerEventData&) { ++pagerStarts; });
    viewRect->SetParent(&pages, false);  // the list sits on the first page
    viewRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    viewRect->SetAnchoredPosition({200, 0});
    auto& hand = viewRect->gameObject().AddComponent<HandSidewaysDragsOut>();
    hand.own = Ref<ScrollRect>(scroll);
    hand.outer = Ref<ScrollRect>(&pager);
    ui->Update();

    // The list's own handler sees every drag begin (it sits on the same object); the hand-over decides who moves.
    const Vector2 listCentre = canvas->ScreenToCanvasPoint(Vector2(viewRect->position()));
    input->Drag(0, listCentre, listCentre + Vector2(-200, 0), 10);  // sideways
    EXPECT_EQ(pagerStarts, 1);
    EXPECT_LT(pages.anchoredPosition().x, -150.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_TRUE(pager.enabled());

    const float pagerX = pages.anchoredPosition().x;
    const Vector2 movedCentre = canvas->ScreenToCanvasPoint(Vector2(viewRect->position()));
    input->Drag(0, movedCentre, movedCentre + Vector2(0, 100), 10);  // upward: the list's own
    EXPECT_EQ(pagerStarts, 1);
    EXPECT_GT(ContentY(), 50.0f);
    EXPECT_NEAR(pages.anchoredPosition().x, pagerX, 1.0f);
}

}  // namespace engine::test
