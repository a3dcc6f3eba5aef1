/*
 * Checks the MonoUtil helpers: delayed calls bound to an owner, component lookup, angles, layer
 * masks and UI listeners. The schedule tests advance a scene by frames of 0.25 seconds, so elapsed
 * time is the frame count divided by four. Time settings and layer names are static state that
 * outlives a test, so whatever a test changes there has to be put back.
 */
#include "core/MonoUtil.h"

#include "core/ui/UIButton.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/EventTrigger.h"
#include "ui/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// An empty component is enough here: it gives a schedule something to be bound to and getComponent
// a type to find.
class Owner : public engine::Behaviour {};

class MonoUtilSchedule : public ::testing::Test {
protected:
    // Quarter-second frames (exact in binary), counted whole: above the default maximum frame time.
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetMaximumDeltaTime(0.25f);
    }
    // Runs even after a failed check, so a test that stopped game time cannot leave it stopped for
    // the next one.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Frames(int count, float seconds = 0.25f) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }

    // Members are built in the order declared: the scene has to come before the object made in it,
    // and the object before its component.
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("owner");
    Owner& owner = object.AddComponent<Owner>();
};

TEST_F(MonoUtilSchedule, GameTimeWaitsThroughThePauseRealTimeDoesNot) {
    int gameCalls = 0;
    int realCalls = 0;
    EXPECT_TRUE(MonoUtil::Schedule(
        owner, 1.0f, [&] { ++gameCalls; }, 0));
    EXPECT_TRUE(MonoUtil::Schedule(
        owner, 1.0f, [&] { ++realCalls; }, MonoUtil::realTimeMode));
    engine::Time::SetTimeScale(0.0f);  // the game pause
    // Six frames are 1.5 seconds of real time, past the 1 second delay, while game time stands
    // still at scale 0.
    Frames(6);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(gameCalls, 0);
    engine::Time::SetTimeScale(1.0f);
    // Game time is now 0.5 seconds, still short of the delay; the three frames that follow bring
    // it to 1.25.
    Frames(2);
    EXPECT_EQ(gameCalls, 0);
    Frames(3);
    EXPECT_EQ(gameCalls, 1);
    // Two more seconds show that each callback runs once and does not repeat.
    Frames(8);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(MonoUtilSchedule, DiesWithItsOwner) {
    int calls = 0;
    MonoUtil::Schedule(owner, 0.5f, [&] { ++calls; });
    // Switching the owner off ends the pending call for good; switching it on again does not
    // revive it. Four frames cover twice the delay.
    object.SetActive(false);
    object.SetActive(true);
    Frames(4);
    EXPECT_EQ(calls, 0);

    MonoUtil::Schedule(
        owner, 0.5f, [&] { ++calls; }, MonoUtil::realTimeMode);
    scene.Destroy(object);
    Frames(4);
    EXPECT_EQ(calls, 0);
    // Destroying the owner must also remove the waiting routine, not just skip its callback.
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(MonoUtilSchedule, NoCallbackStillWaitsAndEnds) {
    // The routine must check for an empty callback before calling it; it still ends after the 0.5
    // seconds.
    MonoUtil::Schedule(owner, 0.5f, nullptr);
    EXPECT_EQ(scene.RoutineCount(), 1u);
    Frames(3);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(MonoUtil, GetOrAddComponent) {
    engine::Scene scene;
    engine::GameObject& object = scene.CreateGameObject("o");
    Owner& added = MonoUtil::getComponent<Owner>(object);
    // The first call added the component; the second must return that same one, not add another.
    EXPECT_EQ(&MonoUtil::getComponent<Owner>(object), &added);
}

TEST(MonoUtil, AngleHelpers) {
    // DirectionToAngle measures from +y, with +x at 90 degrees.
    EXPECT_FLOAT_EQ(MonoUtil::DirectionToAngle({1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(MonoUtil::DirectionToAngle({0, -1}), 180.0f);
    EXPECT_FLOAT_EQ(MonoUtil::DirectionToAngle({0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(MonoUtil::DirectionToAngle({-1, 0}), -90.0f);

    // AngleToDirection measures from +x instead, so the two are not inverses: 90 gives (0, 1),
    // which DirectionToAngle maps to 0.
    const engine::Vector2 up = MonoUtil::AngleToDirection(90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);

    // A quarter turn of yaw takes +x to -z around the pivot.
    const engine::Vector3 turned = MonoUtil::RotatePointAroundPivot({2, 0, 1}, {1, 0, 1}, {0, 90, 0});
    // The offset from the pivot, (1, 0, 0), turns into (0, 0, -1); adding the pivot (1, 0, 1)
    // gives (1, 0, 0).
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
}

TEST(MonoUtil, LayerMasks) {
    EXPECT_EQ(MonoUtil::GetValue(0), 0);
    EXPECT_EQ(MonoUtil::GetValue(engine::Layers::Bit(9)), 9);
    // With bits 0, 4 and 12 set the result is 4, neither the lowest nor the highest index.
    EXPECT_EQ(MonoUtil::GetValue(engine::Layers::Bit(0) | engine::Layers::Bit(4) | engine::Layers::Bit(12)), 4);

    engine::Layers::SetName(20, "MaskTestLayer");
    std::uint32_t mask = 0;
    MonoUtil::CullingMaskEnable(mask, "MaskTestLayer");
    EXPECT_EQ(mask, engine::Layers::Bit(20));
    MonoUtil::CullingMaskToggle(mask, "MaskTestLayer");
    EXPECT_EQ(mask, 0u);
    mask = engine::Layers::all;
    MonoUtil::CullingMaskDisable(mask, "MaskTestLayer");
    EXPECT_EQ(mask, engine::Layers::all & ~engine::Layers::Bit(20));
    // An unknown layer name must leave the mask untouched.
    MonoUtil::CullingMaskToggle(mask, "NoSuchLayer");
    EXPECT_EQ(mask, engine::Layers::all & ~engine::Layers::Bit(20));
    engine::Layers::ResetNames();
}

// Listener wiring: a button's click listener and an event trigger's press and release entries, reached by real
// pointer input; the pointer-over-UI test follows the latest pointer position.
class MonoUtilWiring : public testing_support::WidgetTest {};

TEST_F(MonoUtilWiring, ButtonsAndTriggersRunTheirListenersAndThePointerIsSeenOverTheUI) {
    UIButton& button = Widget<UIButton>("Button", {200, 300});
    auto& held = Widget<engine::EventTrigger>("Held", {500, 300});
    int clicks = 0;
    std::vector<engine::EventTriggerType> events;
    MonoUtil::AddListener(button, engine::Delegate<void()>([&] { ++clicks; }));
    // The listener copies type, because the loop variable is gone when the tap comes, but refers
    // to events, which lives on.
    for (const auto type : {engine::EventTriggerType::PointerDown, engine::EventTriggerType::PointerUp}) {
        MonoUtil::AddListener(held, type,
                              engine::Delegate<void(engine::PointerEventData&)>(
                                  [&events, type](engine::PointerEventData&) { events.push_back(type); }));
    }
    Tap({200, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(MonoUtil::IsPointerOverUI());
    Tap({500, 300});
    EXPECT_EQ(events, (std::vector<engine::EventTriggerType>{engine::EventTriggerType::PointerDown,
                                                             engine::EventTriggerType::PointerUp}));
    // This point is far from both widgets, which sit at y 300, so the tap reaches neither and the
    // click count stays 1.
    Tap({360, 1000});
    EXPECT_FALSE(MonoUtil::IsPointerOverUI()) << "nothing drawn there";
    EXPECT_EQ(clicks, 1);
}

}  // namespace
