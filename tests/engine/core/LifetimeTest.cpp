#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Scope.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class Counter : public Behaviour {
public:
    int calls = 0;
    void Ping() { ++calls; }
    Coroutine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            ++calls;
        }
    }
};

// A plain class (no component) that starts work on behalf of an owner, as a monster state does.
class Visitor {
public:
    explicit Visitor(const Object& owner) : visit(owner) {}
    Scope visit;
    int steps = 0;
    int delays = 0;
    int routineSteps = 0;
    void Step() { ++steps; }
    Coroutine Walk() {
        for (;;) {
            co_await NextFrame{};
            ++routineSteps;
        }
    }
};

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60);
    }
    Scene scene;
};

TEST_F(LifetimeTest, LifeRefAnswersOnlyInItsLifeRefFollowsTheObject) {
    GameObject& object = scene.CreateGameObject("copy");
    Counter& counter = object.AddComponent<Counter>();
    const Ref<Counter> follows(&counter);
    const LifeRef<Counter> firstLife(&counter);
    const LifeRef<Counter> fromRef(follows);
    EXPECT_EQ(firstLife.Get(), &counter);
    EXPECT_EQ(firstLife, fromRef);

    counter.EndLife();  // parked
    EXPECT_EQ(follows.Get(), &counter);
    EXPECT_EQ(firstLife.Get(), nullptr);
    EXPECT_FALSE(firstLife);
    const LifeRef<Counter> whileParked(&counter);
    counter.BeginLife();
    EXPECT_FALSE(whileParked);
    EXPECT_FALSE(firstLife);
    const LifeRef<Counter> secondLife(&counter);
    EXPECT_EQ(secondLife.Get(), &counter);
    // the copy in its next life is another one: a list of the first life's victims does not hold it
    EXPECT_FALSE(secondLife == firstLife);
    EXPECT_FALSE(firstLife == &counter);
    EXPECT_TRUE(secondLife == &counter);
    const LifeRef<Behaviour> widened(secondLife);
    EXPECT_EQ(widened.Get(), &counter);

    scene.DestroyImmediate(object);
    EXPECT_EQ(follows.Get(), nullptr);
    EXPECT_EQ(secondLife.Get(), nullptr);
    EXPECT_EQ(widened.Get(), nullptr);
    EXPECT_FALSE(LifeRef<Counter>().IsAlive());
}

TEST_F(LifetimeTest, DelegatesStopWithTheReceiversLifeAndTheirScope) {
    Counter& counter = scene.CreateGameObject("copy").AddComponent<Counter>();
    const Delegate<void()> member(&counter, &Counter::Ping);
    int lambdaCalls = 0;
    const auto owned = Delegate<void()>::Owned(counter, [&] { ++lambdaCalls; });
    Scope visit(counter);
    int scoped = 0;
    const Delegate<void()> inVisit([&] { ++scoped; }, visit);

    member();
    owned();
    inVisit();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(scoped, 1);

    // the visit ends: only the scope's callback goes silent
    visit.End();
    member();
    inVisit();
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(scoped, 1);
    // a new visit does not revive the old visit's callbacks
    visit.Begin();
    inVisit();
    EXPECT_EQ(scoped, 1);
    const Delegate<void()> nextVisit([&] { ++scoped; }, visit);
    nextVisit();
    EXPECT_EQ(scoped, 2);

    // the owner is parked: everything bound to it is silent; the owner's own callbacks come back in its next life,
    // the visit of the ended life does not
    const Delegate<void()> thisLifeOnly([&] { ++lambdaCalls; }, Lifetime::Of(counter));
    counter.EndLife();
    member();
    owned();
    thisLifeOnly();
    nextVisit();
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_EQ(scoped, 2);
    EXPECT_FALSE(member.IsAlive());
    EXPECT_FALSE(member.IsOver());
    EXPECT_TRUE(nextVisit.IsOver());
    EXPECT_EQ(member, Delegate<void()>(&counter, &Counter::Ping));  // identity kept for removal

    counter.BeginLife();
    member();
    owned();
    thisLifeOnly();
    nextVisit();
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(lambdaCalls, 2);
    EXPECT_EQ(scoped, 2);
    EXPECT_TRUE(thisLifeOnly.IsOver());

    // destroyed: over for good
    scene.DestroyImmediate(counter.gameObject());
    member();
    EXPECT_TRUE(member.IsOver());
}

TEST_F(LifetimeTest, ScopeTokensOverWhenClosedMovedFromOrDestroyed) {
    Lifetime beforeEnd;
    Lifetime whileClosed;
    Lifetime ofDestroyed;
    {
        Scope scope;
        beforeEnd = scope.Token();
        EXPECT_TRUE(scope.IsOpen());
        EXPECT_FALSE(beforeEnd.IsOver());
        scope.End();
        scope.End();  // twice changes nothing
        whileClosed = scope.Token();
        EXPECT_TRUE(whileClosed.IsOver());
        scope.Begin();
        EXPECT_TRUE(beforeEnd.IsOver());
        EXPECT_TRUE(whileClosed.IsOver());  // taken while closed: never current again
        EXPECT_FALSE(scope.Token().IsOver());

        Scope moved = std::move(scope);
        EXPECT_FALSE(moved.Token().IsOver());
        EXPECT_TRUE(scope.Token().IsOver());  // a moved-from scope binds nothing
        ofDestroyed = moved.Token();
    }
    EXPECT_TRUE(ofDestroyed.IsOver());

    GameObject& owner = scene.CreateGameObject("owner");
    Scope owned(owner);
    const Lifetime token = owned.Token();
    EXPECT_EQ(owned.Owner(), &owner);
    scene.DestroyImmediate(owner);
    EXPECT_TRUE(token.IsOver());
    EXPECT_TRUE(owned.Token().IsOver());
    EXPECT_EQ(owned.Owner(), nullptr);
}

// Event subscriptions: a parked receiver's handler is skipped but kept (it comes back in the next life, where a
// second registration is ignored); one whose lifetime is over is dropped, and an equal one may register again.
TEST_F(LifetimeTest, EventSkipsParkedAndDropsEndedHandlers) {
    Counter& counter = scene.CreateGameObject("copy").AddComponent<Counter>();
    Event<> event;
    EXPECT_TRUE(event.Add({&counter, &Counter::Ping}));
    EXPECT_FALSE(event.Add({&counter, &Counter::Ping}));
    Scope visit;
    int scoped = 0;
    event.Add({[&] { ++scoped; }, visit});
    event.Invoke();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(event.Count(), 2u);

    counter.EndLife();
    visit.End();
    event.Invoke();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(event.Count(), 1u);  // the visit's handler dropped, the parked receiver's kept

    counter.BeginLife();
    EXPECT_FALSE(event.Add({&counter, &Counter::Ping}));  // still registered
    event.Invoke();
    EXPECT_EQ(counter.calls, 2);

    // a receiver destroyed: dropped
    GameObject& other = scene.CreateGameObject("other");
    Counter& gone = other.AddComponent<Counter>();
    event.Add({&gone, &Counter::Ping});
    EXPECT_EQ(event.Count(), 2u);
    scene.DestroyImmediate(other);
    event.Invoke();
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(LifetimeTest, InvokeEachLogsAFailingHandlerAndRunsTheRest) {
    Event<int> event;
    std::vector<int> seen;
    event.Add([&](int v) { seen.push_back(v); });
    event.Add([](int) { throw std::runtime_error("gone"); });
    event.Add([&](int v) { seen.push_back(v * 10); });
    std::vector<std::string> errors;
    {
        const Debug::ScopedSilence silence;
        Debug::SetSink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        event.InvokeEach("Probe.onThing", 3);
        Debug::SetSink(nullptr);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 30}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe.onThing: a handler failed: gone"), std::string::npos);
    EXPECT_THROW(event.Invoke(1), std::runtime_error);
}

// Routines and delays of an owner end with its current life; those of a scope with its visit.
TEST_F(LifetimeTest, RoutinesAndDelaysEndWithTheLifeOrScopeTheyWereStartedIn) {
    GameObject& object = scene.CreateGameObject("copy");
    Counter& counter = object.AddComponent<Counter>();
    int ownerDelays = 0;
    RunAfterMs(counter, 100, [&] { ++ownerDelays; });
    StartAsync(counter, counter.EveryFrame());

    Visitor visitor(counter);
    RunAfterMs(visitor.visit, 100, [&] { ++visitor.delays; });
    RunAfterSeconds(visitor.visit, 0.1f, [&] { ++visitor.delays; });
    StartAsync(visitor.visit, visitor.Walk());
    counter.StartCoroutine(visitor.Walk(), visitor.visit);
    Frames(2);
    EXPECT_EQ(visitor.routineSteps, 4);

    visitor.visit.End();
    EXPECT_FALSE(StartAsync(visitor.visit, visitor.Walk()));  // nothing starts on a closed scope
    Frames(10);
    EXPECT_EQ(visitor.routineSteps, 4);
    EXPECT_EQ(visitor.delays, 0);
    EXPECT_EQ(ownerDelays, 1);
    const int before = counter.calls;
    EXPECT_GT(before, 0);

    // a new visit's work runs; parking the owner ends what its life started, also after it comes back
    visitor.visit.Begin();
    StartAsync(visitor.visit, visitor.Walk());
    RunAfterMs(counter, 100, [&] { ++ownerDelays; });
    Frames(1);
    EXPECT_EQ(visitor.routineSteps, 5);
    counter.EndLife();
    Frames(10);
    EXPECT_EQ(visitor.routineSteps, 5);
    EXPECT_EQ(counter.calls, before + 1);
    EXPECT_EQ(ownerDelays, 1);
    EXPECT_EQ(scene.RoutineCount(), 0u);
    counter.BeginLife();
    Frames(10);
    EXPECT_EQ(counter.calls, before + 1);
    EXPECT_EQ(visitor.routineSteps, 5);
}

// A scope of its own runs its routines in the current scene and stops them when it is destroyed.
TEST_F(LifetimeTest, ScopeWithoutOwnerStopsItsRoutinesWhenDestroyed) {
    int delays = 0;
    {
        Scope scope;
        RunAfterMs(scope, 50, [&] { ++delays; });
        RunAfterMs(scope, 200, [&] { ++delays; });
        Frames(6);
        EXPECT_EQ(delays, 1);
    }
    Frames(20);
    EXPECT_EQ(delays, 1);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

}  // namespace
}  // namespace engine
