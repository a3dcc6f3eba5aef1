#include "combat/Joystick.h"

#include "CombatTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <vector>

namespace {

using combat_test::CombatTest;

// The joystick over the lower half of a 720 x 1280 canvas: a 200-wide pad resting at (360, 250) with a 40-wide arc,
// so the knob travels 80 from the pad's centre.
class JoystickTest : public CombatTest {
protected:
    JoystickTest() {
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        canvasRect = &engine::RectTransform::Create("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<engine::Canvas>();
        canvasRect->gameObject().AddComponent<engine::CanvasScaler>().screenMatchMode = engine::ScreenMatchMode::Expand;
        input = std::make_unique<engine::UIInputDriver>(scene, *canvas);

        engine::RectTransform& area = Rect("JoystickArea", canvasRect, {360, 320}, {720, 640});
        area.gameObject().AddComponent<engine::Image>().color = engine::Color::Clear();
        stick = &area.gameObject().AddComponent<Joystick>();
        // the pad and the rest marker are placed in the area's coordinates (its lower-left corner at 0, 0)
        stick->pinPosition = &Rect("Pin", &area, {360, 250}, {10, 10});
        stick->joystick = &Rect("Pad", &area, {360, 250}, {padWidth, padWidth});
        stick->knob = &Rect("Knob", stick->joystick.Get(), {0, 0}, {60, 60}, {0.5f, 0.5f});
        stick->arc = &Rect("Arc", stick->joystick.Get(), {0, 0}, {arcWidth, arcWidth}, {0.5f, 0.5f});

        stick->onJoystickPressed += [this] { ++pressed; };
        stick->onJoystickRelease += [this] { ++released; };
        stick->onJoystickDrag += [this](engine::Vector2 d) { drags.push_back(d); };
        Frames();  // Start: the first reset
        released = 0;
    }

    engine::RectTransform& Rect(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size,
                                engine::Vector2 anchor = {0, 0}) {
        engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return rect;
    }

    // Canvas points of the area (it fills the lower half, so they are the area's own coordinates).
    void Press(int finger, engine::Vector2 at) {
        input->Press(finger, at);
        Frames();
    }
    void Move(int finger, engine::Vector2 at) {
        input->Move(finger, at);
        Frames();
    }
    void Release(int finger, engine::Vector2 at) {
        input->Release(finger, at);
        Frames();
    }
    [[nodiscard]] engine::Vector2 PadCentre() const {
        const engine::Vector3 p = stick->joystick->localPosition();
        return {p.x + 360, p.y + 320};  // the area's pivot sits at its centre
    }

    float padWidth = 200;
    float arcWidth = 40;
    engine::RectTransform* canvasRect = nullptr;
    engine::Canvas* canvas = nullptr;
    std::unique_ptr<engine::UIInputDriver> input;
    Joystick* stick = nullptr;
    int pressed = 0;
    int released = 0;
    std::vector<engine::Vector2> drags;
};

TEST_F(JoystickTest, ThePadFloatsToTheFingerAndAClearDragSendsUnitDirections) {
    Press(0, {200, 300});
    EXPECT_EQ(pressed, 1);
    EXPECT_NEAR(PadCentre().x, 200, 0.5f);
    EXPECT_NEAR(PadCentre().y, 300, 0.5f);

    // below 5 % of the 80-unit radius: nothing
    Move(0, {203, 300});
    EXPECT_TRUE(drags.empty());
    Move(0, {210, 300});  // starts the drag, sends nothing yet
    Move(0, {230, 300});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_NEAR(drags[0].x, 1, 1e-4f);
    EXPECT_NEAR(drags[0].y, 0, 1e-4f);
    EXPECT_NEAR(stick->knob->anchoredPosition().x, 30, 0.5f);
    EXPECT_NEAR(stick->arc->localEulerAngles().z, 270, 0.5f);  // -90 degrees: pointing right

    // beyond the pad: the knob stays on the rim, the direction is still a unit vector
    Move(0, {200, 600});
    EXPECT_NEAR(glm::length(drags.back()), 1, 1e-4f);
    EXPECT_NEAR(drags.back().y, 1, 1e-4f);
    EXPECT_NEAR(glm::length(stick->knob->anchoredPosition()), 80, 0.5f);

    Release(0, {200, 600});
    EXPECT_EQ(released, 1);
    EXPECT_EQ(stick->touchID, Joystick::noTouch);
    EXPECT_EQ(stick->knob->anchoredPosition(), engine::Vector2(0.0f));
    EXPECT_EQ(stick->joystick->anchoredPosition(), stick->pinPosition->anchoredPosition());
}

TEST_F(JoystickTest, OnlyTheFingerThatPressedDrivesAndReleasesIt) {
    Press(0, {200, 300});
    Move(0, {220, 300});
    Move(0, {240, 300});
    const std::size_t sent = drags.size();

    // a second finger presses, drags and lifts elsewhere on the area: nothing changes
    Press(1, {500, 200});
    Move(1, {520, 260});
    Move(1, {560, 300});
    EXPECT_EQ(drags.size(), sent);
    EXPECT_EQ(pressed, 1);
    EXPECT_NEAR(PadCentre().x, 200, 0.5f);
    Release(1, {560, 300});
    EXPECT_EQ(released, 0);
    EXPECT_EQ(stick->touchID, 0);

    // the first finger still steers, and its release resets
    Move(0, {200, 340});
    EXPECT_EQ(drags.size(), sent + 1);
    Release(0, {200, 340});
    EXPECT_EQ(released, 1);
}

TEST_F(JoystickTest, ADragBackToTheStartSendsNoZeroDirection) {
    Press(0, {300, 300});
    Move(0, {320, 300});
    Move(0, {340, 300});
    Move(0, {300, 300});
    for (const engine::Vector2& d : drags) EXPECT_NEAR(glm::length(d), 1, 1e-4f);
}

TEST_F(JoystickTest, ResetWhileIdleStillSendsTheRelease) {
    stick->ResetJoystick();
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(stick->pointerDown);
}

class NarrowPadTest : public JoystickTest {
protected:
    NarrowPadTest() { stick->arc->SetSizeDelta({padWidth, padWidth}); }  // the arc as wide as the pad
};

TEST_F(NarrowPadTest, APadWithNoRoomForTheKnobStillSteers) {
    Press(0, {300, 300});
    Move(0, {301, 300});
    Move(0, {300, 310});
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_NEAR(drags[0].y, 1, 1e-4f);
    EXPECT_EQ(stick->knob->anchoredPosition(), engine::Vector2(0.0f));
}

}  // namespace
