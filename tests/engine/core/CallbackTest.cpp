/*
 * Pins down the rules of callbacks and random numbers that other code builds on. Delegates compare
 * by receiver and method, which lets an Event find and remove a listener through a newly made
 * delegate, and a delegate to a destroyed component does nothing. The random tests set the shared
 * generator's state first wherever they need a known sequence.
 */
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Tick adds 1 and Other adds 100, so the count tells which one ran.
struct Receiver {
    int calls = 0;
    void Tick(float) { ++calls; }
    void Other(float) { calls += 100; }
};

class ObjectReceiver : public Behaviour {
public:
    int calls = 0;
    void Ping() { ++calls; }
};

TEST(DelegateTest, IdentityByReceiverAndMethod) {
    Receiver a, b;
    using D = Delegate<void(float)>;
    EXPECT_EQ(D(&a, &Receiver::Tick), D(&a, &Receiver::Tick));
    EXPECT_FALSE(D(&a, &Receiver::Tick) == D(&b, &Receiver::Tick));
    EXPECT_FALSE(D(&a, &Receiver::Tick) == D(&a, &Receiver::Other));
    // A lambda has no receiver or method to compare, so only copies of the same delegate are
    // equal; writing the same lambda again makes a different one.
    D lambda([](float) {});
    D copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == D([](float) {}));
}

TEST(DelegateTest, DeadReceiverIsNotCalled) {
    Scene scene;
    GameObject& object = scene.CreateGameObject("o");
    auto& receiver = object.AddComponent<ObjectReceiver>();
    Delegate<void()> d(&receiver, &ObjectReceiver::Ping);
    d();
    EXPECT_EQ(receiver.calls, 1);
    scene.DestroyImmediate(object);
    EXPECT_FALSE(d.IsAlive());
    d();  // must not touch freed memory (ASan would tell)
}

TEST(EventTest, CallRunsTheSetAsItStoodWhenItBegan) {
    Event<> event;
    std::vector<int> calls;
    // Kept as named delegates because the listener below must remove exactly the one that was
    // added.
    Delegate<void()> second([&] { calls.push_back(2); });
    Delegate<void()> third([&] { calls.push_back(3); });
    event.Add([&] {
        calls.push_back(1);
        event.Remove(second);
        event.Add(third);
    });
    event.Add(second);
    // The first listener removes the second and adds the third during the call, yet this round
    // still runs 1 and 2. The change shows in the next round, as 1 and 3.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(EventTest, AddUniqueAndRemoveByFreshDelegate) {
    Receiver r;
    Event<float> event;
    EXPECT_TRUE(event.AddUnique({&r, &Receiver::Tick}));
    EXPECT_FALSE(event.AddUnique({&r, &Receiver::Tick}));
    event.Invoke(0.1f);
    EXPECT_EQ(r.calls, 1);
    // This delegate is a new object, but it equals the one added, so it removes it.
    EXPECT_TRUE(event.Remove({&r, &Receiver::Tick}));
    event.Invoke(0.1f);
    EXPECT_EQ(r.calls, 1);
}

TEST(RandomTest, SeededRangesRepeatAndRespectBounds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<std::size_t>(i)]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    // The upper bound of the int version is left out, so an empty or reversed range has no valid
    // value and gives the first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 3), 7);
    for (int i = 0; i < 100; ++i) {
        // The float version accepts its bounds in either order and may return both ends.
        const float f = Random::Range(3.0f, 1.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 3.0f);
        const float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-5f);
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f);
    }
}

TEST(RandomTest, FractionNeverReachesOne) {
    // A state whose next word is all ones: value() gives exactly 1 there, Fraction() stays below it.
    const Random::State allOnesNext = {0u, 0u, 0u, 0xFFFFE000u};
    Random::SetState(allOnesNext);
    EXPECT_EQ(Random::value(), 1.0f);
    // Drawing a number moves the state on, so it is set again to give Fraction() the same word.
    Random::SetState(allOnesNext);
    const float highest = Random::Fraction();
    EXPECT_LT(highest, 1.0f);
    // Also rules out a Fraction() that stays below 1 by wrapping its highest value round to 0.
    EXPECT_GT(highest, 0.9999f);
    Random::InitState(7);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Fraction();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
}

}  // namespace
}  // namespace engine
