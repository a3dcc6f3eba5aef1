/*
 * Sends presses, moves and releases through the event system and checks which object answers.
 * Input is given in canvas units; a raycast finds the top-most target, and the event goes to it or
 * to a parent that handles it. A press belongs to the object it began on until the release, unless
 * a drag by another object takes it over. After adding objects or components the tests update the
 * UI or run a frame before sending input, so that hits are tested against the current layout.
 */
#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

#include <vector>

namespace engine::test {

namespace {

// Records what it receives (pointer id and canvas position of each event).
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    struct Seen {
        std::string kind;
        int pointerId;
        Vector2 canvasPosition;
    };
    // In order of arrival, so the tests can look at the last event as well as count the kinds.
    std::vector<Seen> seen;
    void OnPointerDown(PointerEventData& e) override { seen.push_back({"down", e.pointerId, e.CanvasPosition()}); }
    void OnPointerUp(PointerEventData& e) override { seen.push_back({"up", e.pointerId, e.CanvasPosition()}); }
    void OnBeginDrag(PointerEventData& e) override { seen.push_back({"begin", e.pointerId, e.CanvasPosition()}); }
    void OnDrag(PointerEventData& e) override { seen.push_back({"drag", e.pointerId, e.CanvasPosition()}); }
    void OnEndDrag(PointerEventData& e) override { seen.push_back({"end", e.pointerId, e.CanvasPosition()}); }
    [[nodiscard]] int Count(const std::string& kind) const {
        int n = 0;
        for (const Seen& s : seen) n += s.kind == kind ? 1 : 0;
        return n;
    }
};

}  // namespace

class PointerInputTest : public UITest {
protected:
    // The raycast works in screen pixels, so the canvas point is converted first. Gives null when
    // nothing is hit.
    GameObject* HitAt(Vector2 canvasPoint) {
        return events->RaycastTop(canvas->CanvasToScreenPoint(canvasPoint)).gameObject.Get();
    }
};

TEST_F(PointerInputTest, RaycastPicksTheTopMostTargetAndSkipsNonTargetsAndBlockingGroups) {
    Image& back = Box("back", {360, 640}, {300, 300});
    Image& middle = Box("middle", {360, 640}, {200, 200});
    Image& front = Box("front", {360, 640}, {100, 100});
    front.raycastTarget = false;
    ui->Update();
    // At the centre, front lies on top but is no target, so middle is hit. x 230 is 130 from the
    // centre: outside middle's half width of 100, inside back's 150. x 100 is 260 away and misses
    // them all.
    EXPECT_EQ(HitAt({360, 640}), &middle.gameObject());
    EXPECT_EQ(HitAt({230, 640}), &back.gameObject());
    EXPECT_EQ(HitAt({100, 640}), nullptr);

    // a group that lets input through, and one that is merely not interactable (it still blocks)
    auto& group = middle.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    ui->Update();
    EXPECT_EQ(HitAt({360, 640}), &back.gameObject());
    // No update runs before the next hit test, so changes to an existing group have to count at
    // once.
    group.blocksRaycasts = true;
    group.interactable = false;
    EXPECT_EQ(HitAt({360, 640}), &middle.gameObject());

    // an invisible full-screen blocker on top still takes the input
    Image& blocker = Box("blocker", {360, 640}, {720, 1280}, Color::Clear());
    ui->Update();
    EXPECT_EQ(HitAt({360, 640}), &blocker.gameObject());
    EXPECT_TRUE(events->IsPointerOverUI());
}

TEST_F(PointerInputTest, CanvasesAreHitInSortOrderAndMasksCutInput) {
    // a canvas made first but sorted above
    RectTransform& popupRect = RectTransform::Create("Popup");
    auto& popupCanvas = popupRect.gameObject().AddComponent<Canvas>();
    popupCanvas.SetSortingOrder(10);
    Image& popupImage = Box("popupImage", {360, 640}, {100, 100}, Color::White(), &popupRect);
    Image& below = Box("below", {360, 640}, {100, 100});

    // a nested canvas with its own order sorts above its parent's
    RectTransform& nested = Child("nested", nullptr, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    auto& nestedCanvas = nested.gameObject().AddComponent<Canvas>();
    nestedCanvas.overrideSorting = true;
    nestedCanvas.SetSortingOrder(5);
    Image& nestedImage = Box("nestedImage", {50, 50}, {100, 100}, Color::White(), &nested);
    // Covers the same square as nestedImage, 50 to 150 both ways, so the sorting order alone
    // decides which of the two is hit.
    Image& sibling = Box("sibling", {100, 100}, {100, 100});  // drawn after, but in the lower canvas

    // a mask: its child is not hit outside the mask's rect
    Image& maskImage = Box("mask", {600, 300}, {100, 100});
    maskImage.gameObject().AddComponent<Mask>();
    Image& wide = Box("wide", {0, 0}, {300, 50}, Color::Red(), &maskImage.rectTransform());
    wide.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ui->Update();

    // popupImage and below cover the same square; the popup canvas wins by its order of 10.
    EXPECT_EQ(HitAt({360, 640}), &popupImage.gameObject());
    (void)below;
    EXPECT_EQ(HitAt({100, 100}), &nestedImage.gameObject());
    (void)sibling;
    EXPECT_EQ(HitAt({600, 300}), &wide.gameObject());
    // wide reaches from 450 to 750, so x 700 lies on it, but the mask ends at 650 and cuts the hit
    // off. With nothing behind it, the result is null.
    EXPECT_EQ(HitAt({700, 300}), nullptr);
}

TEST_F(PointerInputTest, ButtonClicksOnlyWhenReleasedOverItself) {
    Image& image = Box("button", {200, 640}, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    Image& other = Box("other", {520, 640}, {200, 100});
    auto& otherButton = other.gameObject().AddComponent<Button>();
    int clicks = 0, otherClicks = 0;
    button.onClick.Add([&] { ++clicks; });
    otherButton.onClick.Add([&] { ++otherClicks; });
    ui->Update();

    input->Tap({200, 640});
    EXPECT_EQ(clicks, 1);

    // pressed here, released over the other button: neither clicks
    input->Press(0, {200, 640});
    input->Move(0, {520, 640});
    input->Release(0, {520, 640});
    // A click needs the press and the release on the same button: the first saw no release over
    // it, the second no press.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);

    // pressed, moved out and back, released over it: a click
    input->Press(0, {200, 640});
    // 260 above the button's centre and far past the drag threshold. Nothing in this test handles
    // drags, so the press survives the trip, unlike in the list test below.
    input->Move(0, {200, 900});
    input->Move(0, {210, 645});
    input->Release(0, {210, 645});
    EXPECT_EQ(clicks, 2);

    // a label on the button passes the tap on to it
    RectTransform& labelRect = Child("label", &image.rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& label = labelRect.gameObject().AddComponent<Text>();
    label.text = "OK";
    ui->Update();
    EXPECT_EQ(HitAt({200, 640}), &label.gameObject());
    // The label has no click handler, so the tap climbs to its parent, which has the Button.
    input->Tap({200, 640});
    EXPECT_EQ(clicks, 3);

    // not interactable, itself or through a group above
    button.SetInteractable(false);
    // The button's own switch counts at once, without a frame in between.
    input->Tap({200, 640});
    EXPECT_EQ(clicks, 3);
    button.SetInteractable(true);
    auto& group = image.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    // Runs after the group is added, so that the button has taken on the group's state before the
    // tap and the state check below.
    Frame();
    input->Tap({200, 640});
    EXPECT_EQ(clicks, 3);
    // The button's own switch is on again, so the disabled state comes from the group alone.
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(PointerInputTest, ButtonTintFollowsPressAndDisabledStates) {
    Image& image = Box("button", {360, 640}, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    ui->Update();
    // The normal tint is in place before any input, without a fade to wait for.
    EXPECT_EQ(image.tintColor(), button.colors.normalColor);

    input->Press(0, {360, 640});
    // The state changes with the press itself; the colour follows over the fade, hence the frames
    // before it is compared.
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    Frame(10);  // the 0.1 s fade is over
    EXPECT_EQ(image.tintColor(), button.colors.pressedColor);
    // the colour set on the image stays; the tint multiplies it when drawn
    EXPECT_EQ(image.color, Color::White());

    input->Release(0, {360, 640});
    Frame(10);
    EXPECT_EQ(image.tintColor(), button.colors.normalColor);

    button.SetInteractable(false);
    Frame(10);
    EXPECT_EQ(image.tintColor(), button.colors.disabledColor);
    const auto& list = ui->drawList();
    ASSERT_FALSE(list.vertices().empty());
    // The button is all there is to draw here, so the first vertex is its own. The image is white
    // with alpha 1, which leaves the tint's alpha unchanged in the product.
    EXPECT_NEAR(list.vertices()[0].color.a, button.colors.disabledColor.a, 1e-4f);
}

TEST_F(PointerInputTest, TwoFingersHaveIndependentPointerIds) {
    Image& left = Box("left", {180, 640}, {300, 300});
    Image& right = Box("right", {540, 640}, {300, 300});
    auto& leftRecorder = left.gameObject().AddComponent<Recorder>();
    auto& rightRecorder = right.gameObject().AddComponent<Recorder>();
    ui->Update();

    // Each finger presses its own square, 30 to 330 and 390 to 690 across, so an event that
    // reached the wrong recorder would show by its pointer id.
    input->Press(0, {180, 640});
    input->Press(1, {540, 640});
    EXPECT_EQ(events->PressedPointerIds(), (std::vector<int>{0, 1}));
    input->Move(1, {560, 700});
    // 30 left and 40 down is a distance of 50, well past the drag threshold, so this one move is
    // enough to begin the left drag.
    input->Move(0, {150, 600});
    input->Release(0, {150, 600});  // the first finger lifts; the second one's drag goes on
    input->Move(1, {580, 760});
    input->Release(1, {580, 760});

    // The loop over the events would pass on an empty list, so there must be some first.
    ASSERT_FALSE(leftRecorder.seen.empty());
    for (const auto& s : leftRecorder.seen) EXPECT_EQ(s.pointerId, 0) << s.kind;
    for (const auto& s : rightRecorder.seen) EXPECT_EQ(s.pointerId, 1) << s.kind;
    EXPECT_EQ(leftRecorder.Count("begin"), 1);
    EXPECT_EQ(leftRecorder.Count("end"), 1);
    // The move that begins the drag also delivers a drag event: two moves give two drags, not one.
    EXPECT_EQ(rightRecorder.Count("drag"), 2);
    EXPECT_EQ(rightRecorder.Count("end"), 1);
    // The end of the drag comes after the pointer-up and carries the point of release.
    EXPECT_EQ(rightRecorder.seen.back().kind, "end");
    EXPECT_NEAR(rightRecorder.seen.back().canvasPosition.x, 580, 0.01f);
    EXPECT_NEAR(rightRecorder.seen.back().canvasPosition.y, 760, 0.01f);
    EXPECT_TRUE(events->PressedPointerIds().empty());
}

TEST_F(PointerInputTest, DragStartsPastTheThresholdAndCancelsAnotherObjectsPress) {
    // a list that drags, with a button on it
    Image& list = Box("list", {360, 640}, {400, 400});
    auto& recorder = list.gameObject().AddComponent<Recorder>();
    // The button sits inside the list and has no drag handler of its own, so a press lands on the
    // button while a drag goes to the list behind it.
    Image& item = Box("item", {0, 0}, {200, 100}, Color::White(), &list.rectTransform());
    item.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& button = item.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    ui->Update();

    input->Press(0, {360, 640});
    input->Move(0, {360, 645});  // 5 px: below the 10 px threshold
    EXPECT_EQ(recorder.Count("begin"), 0);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    // 20 px from the press, past the threshold. The drag belongs to the list and not to the
    // pressed button, so the button loses its press.
    input->Move(0, {360, 660});
    EXPECT_EQ(recorder.Count("begin"), 1);
    EXPECT_NE(button.currentSelectionState(), Selectable::SelectionState::Pressed);
    // Released over the button, at the very point of the press; there is still no click, because
    // the drag has cancelled it.
    input->Release(0, {360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(recorder.Count("end"), 1);
}

TEST_F(PointerInputTest, EventTriggerGetsItsKindsWithPointerIdAndPositions) {
    Image& image = Box("hold", {360, 640}, {200, 200});
    auto& trigger = image.gameObject().AddComponent<EventTrigger>();
    std::vector<std::pair<EventTriggerType, PointerEventData>> seen;
    for (EventTriggerType type :
         {EventTriggerType::PointerDown, EventTriggerType::PointerUp, EventTriggerType::PointerClick}) {
        // The event is copied into the list, since its fields are compared after the input is
        // over. The type is captured by value because the loop variable changes.
        trigger.AddListener(type, [&seen, type](PointerEventData& e) { seen.emplace_back(type, e); });
    }
    // the trigger does not take drags (it has no entry for them): a scroll view behind it would get them
    EXPECT_FALSE(ExecuteEvents::CanHandle<IDragHandler>(image.gameObject()));
    ui->SetScreenSize({1080, 1920});  // 1.5 pixels per canvas unit
    ui->Update();

    // An id other than 0 shows that the pointer's number is passed through unchanged.
    input->Press(3, {350, 630});
    input->Release(3, {350, 630});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, EventTriggerType::PointerDown);
    // The click comes last, after the up event that completes it.
    EXPECT_EQ(seen[1].first, EventTriggerType::PointerUp);
    EXPECT_EQ(seen[2].first, EventTriggerType::PointerClick);
    for (const auto& [type, data] : seen) {
        EXPECT_EQ(data.pointerId, 3);
        // The position is in pixels, 350 x 1.5 = 525 and 630 x 1.5 = 945, while CanvasPosition
        // turns it back into canvas units.
        EXPECT_NEAR(data.position.x, 525, 0.01f);
        EXPECT_NEAR(data.position.y, 945, 0.01f);
        EXPECT_NEAR(data.CanvasPosition().x, 350, 0.01f);
        EXPECT_NEAR(data.CanvasPosition().y, 630, 0.01f);
    }
}

TEST_F(PointerInputTest, MouseHoverEntersAndLeaves) {
    Image& image = Box("hover", {360, 640}, {200, 200});
    auto& button = image.gameObject().AddComponent<Button>();
    ui->Update();
    // The mouse has a pointer id of its own and highlights by moving alone, without a press.
    input->Move(EventSystem::mousePointerId, {360, 640});
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Highlighted);
    EXPECT_TRUE(events->IsPointerOverUI(EventSystem::mousePointerId));
    // Far outside the image, which covers 260 to 460 across and 540 to 740 up, so the highlight
    // has to end with this move.
    input->Move(EventSystem::mousePointerId, {10, 10});
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_FALSE(events->IsPointerOverUI(EventSystem::mousePointerId));
}

}  // namespace engine::test
