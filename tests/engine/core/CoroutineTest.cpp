/*
 * Runs coroutines on a behaviour and checks when they wait, resume and end, with frames driven by
 * hand through Scene::Frame. Owner supplies the routine bodies and logs a word at the points it
 * reaches, so a test reads progress from the log and leftovers from RoutineCount. Time is static
 * state, so the fixture resets it before a test and puts the scale back to 1 afterwards for
 * whatever runs next in the process.
 */
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class Owner : public Behaviour {
public:
    std::vector<std::string> log;
    Coroutine GameTimeWait() {
        log.push_back("begin");
        co_await WaitForSeconds{1.0f};
        log.push_back("game");
    }
    Coroutine RealTimeWait() {
        co_await WaitForSecondsRealtime{1.0f};
        log.push_back("real");
    }
    Coroutine Nested() {
        co_await Child();
        log.push_back("after child");
    }
    Coroutine Child() {
        co_await NextFrame{};
        log.push_back("child");
    }
    Coroutine WaitForFlag(std::shared_ptr<bool> flag) {
        // The lambda holds its own shared_ptr copy, so the flag stays valid for as long as the
        // condition is polled.
        auto raised = [flag] { return *flag; };
        co_await WaitUntil{raised};
        log.push_back("raised");
    }
    Coroutine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::SetTimeScale(1.0f); }
    Scene scene;
};

TEST_F(CoroutineTest, GameTimeStandsStillAtTimeScaleZeroRealTimeRunsOn) {
    Owner& owner = scene.CreateGameObject("o").AddComponent<Owner>();
    owner.StartCoroutine(owner.GameTimeWait());
    owner.StartCoroutine(owner.RealTimeWait());
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) scene.Frame(0.1f);
    };
    // At scale 0, twenty frames of 0.1 s add 2 s of real time and no game time, so only the
    // realtime wait of 1 s can end.
    Time::SetTimeScale(0.0f);
    frames(20);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1.0f);
    // Five frames bring about 0.5 s of game time, short of the 1 s wait; the next five complete
    // it.
    frames(5);
    EXPECT_EQ(owner.log.size(), 2u);
    frames(5);
    EXPECT_EQ(owner.log.back(), "game");
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(CoroutineTest, NestedRoutineRunsToItsEnd) {
    Owner& owner = scene.CreateGameObject("o").AddComponent<Owner>();
    owner.StartCoroutine(owner.Nested());
    // One frame yields both entries: the child's wait ends in it, and the parent goes on in that
    // same frame, not one later.
    scene.Frame(0.1f);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"child", "after child"}));
}

TEST_F(CoroutineTest, WaitUntilChecksEachFrameAndOwnsItsCondition) {
    Owner& owner = scene.CreateGameObject("o").AddComponent<Owner>();
    auto flag = std::make_shared<bool>(false);
    owner.StartCoroutine(owner.WaitForFlag(flag));
    scene.Frame(0.1f);
    EXPECT_TRUE(owner.log.empty());
    *flag = true;
    scene.Frame(0.1f);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"raised"}));
    EXPECT_EQ(flag.use_count(), 1);  // the condition's copy is gone, exactly once
    *flag = true;
    owner.StartCoroutine(owner.WaitForFlag(flag));  // already true: goes on at once
    EXPECT_EQ(owner.log.size(), 2u);
}

TEST_F(CoroutineTest, StopsWhenOwnerDeactivatedAndNeverResumes) {
    GameObject& object = scene.CreateGameObject("o");
    Owner& owner = object.AddComponent<Owner>();
    owner.StartCoroutine(owner.Forever());
    scene.Frame(0.1f);
    EXPECT_EQ(owner.log.size(), 1u);
    // Both switches happen between two frames, so the routine has to end in SetActive(false)
    // itself; a check made only in the next frame would find the object active again.
    object.SetActive(false);
    object.SetActive(true);
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(owner.log.size(), 1u);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(CoroutineTest, StartingOnInactiveOwnerDoesNothing) {
    GameObject& object = scene.CreateGameObject("o");
    Owner& owner = object.AddComponent<Owner>();
    object.SetActive(false);
    Debug::ScopedSilence quiet;
    EXPECT_FALSE(owner.StartCoroutine(owner.Forever()));
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(CoroutineTest, StopCoroutineByHandle) {
    Owner& owner = scene.CreateGameObject("o").AddComponent<Owner>();
    const CoroutineHandle handle = owner.StartCoroutine(owner.Forever());
    scene.Frame(0.1f);
    owner.StopCoroutine(handle);
    scene.Frame(0.1f);
    EXPECT_EQ(owner.log.size(), 1u);
}

TEST_F(CoroutineTest, DelayMsRunsDuringPauseAndEndsWithItsOwner) {
    GameObject& object = scene.CreateGameObject("o");
    Owner& owner = object.AddComponent<Owner>();
    int fired = 0;
    // The first frame reaches 200 ms, short of 250, and the second 300 ms. Real time drives the
    // delay, since the scale is 0.
    RunAfterMs(owner, 250, [&] { ++fired; });
    Time::SetTimeScale(0.0f);
    object.SetActive(false);  // async delays outlive deactivation
    scene.Frame(0.2f);
    EXPECT_EQ(fired, 0);
    scene.Frame(0.1f);
    EXPECT_EQ(fired, 1);

    GameObject& doomed = scene.CreateGameObject("d");
    Owner& doomedOwner = doomed.AddComponent<Owner>();
    RunAfterMs(doomedOwner, 100, [&] { ++fired; });
    Destroy(doomed);
    // The destroyed object lasts until this frame ends, so the frame stays shorter than the 100 ms
    // delay; the next one passes the due time with the owner gone.
    scene.Frame(0.05f);
    scene.Frame(0.2f);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine
