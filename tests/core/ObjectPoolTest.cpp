#include "core/ObjectPool.h"

#include "core/CoreComponents.h"
#include "core/GameUpdate.h"
#include "core/PoolIdentity.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::GameObject;

namespace {

// Marks which template a copy came from.
class PoolProbe : public engine::Behaviour {
public:
    int kind = 0;
};

// Starts, on each spawn, the three kinds of owner-bound work a fight object starts: a hub callback, a
// millisecond delay and a routine; and a plain "state" that owns one visit's work through a scope.
struct WalkerCounts {
    int hub = 0, delays = 0, routine = 0, visitHub = 0, visitDelays = 0, pings = 0, gunHub = 0, gunDelays = 0;
};

class Walker : public engine::Behaviour {
public:
    static inline WalkerCounts counts;

    // One visit of a state, as a monster's plain state classes hold it.
    struct State {
        explicit State(const engine::Object& owner) : visit(owner) {}
        engine::Scope visit;
        void Step(float) { ++counts.visitHub; }
        void Enter() {
            visit.Begin();
            GameUpdate::AddUpdate({this, &State::Step, visit});
            engine::RunAfterMs(visit, 500, [] { ++counts.visitDelays; });
        }
        void Exit() { visit.End(); }
    };
    std::unique_ptr<State> state;

    // A plain class built once with its owner that holds its work as long as it lives, as a gun does.
    struct Gun {
        explicit Gun(const engine::Object& owner) : scope(owner) { GameUpdate::AddUpdate({this, &Gun::Aim, scope}); }
        engine::Scope scope;
        void Aim(float) { ++counts.gunHub; }
        void Fire() {
            engine::RunAfterMs(scope, 500, [] { ++counts.gunDelays; });
        }
    };
    std::unique_ptr<Gun> gun;

    // Wired once, as a copy wires its own parts: it must keep working in every life.
    engine::Event<> onPing;
    void Awake() override {
        state = std::make_unique<State>(*this);
        gun = std::make_unique<Gun>(*this);
        onPing.Add({this, &Walker::Ping});
    }
    void Ping() { ++counts.pings; }
    void OnEnable() override {
        GameUpdate::AddUpdate({this, &Walker::Step});
        engine::RunAfterMs(*this, 500, [] { ++counts.delays; });
        engine::StartAsync(*this, Walk());
    }
    void Step(float) { ++counts.hub; }
    engine::Coroutine Walk() {
        for (;;) {
            co_await engine::NextFrame{};
            ++counts.routine;
        }
    }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        RegisterCoreComponents();
        engine::ComponentRegistry::Register<PoolProbe>("PoolProbe").Field("kind", &PoolProbe::kind);
        engine::ComponentRegistry::Register<Walker>("Walker");
        Walker::counts = {};
        engine::Templates::Clear();
        ObjectPool::DestroyAll();
        bullet = &MakeTemplate("Test/Bullet", "Bullet_1", 1);
    }
    void TearDown() override {
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    static const GameObject& MakeTemplate(const std::string& path, const std::string& name, int kind) {
        return engine::Templates::Add(
            path, nlohmann::json{{"name", name}, {"components", {{{"type", "PoolProbe"}, {"kind", kind}}}}});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60);
    }

    engine::Scene scene;
    const GameObject* bullet = nullptr;
};

TEST_F(ObjectPoolTest, ParkedCopiesComeBackOldestFirstAndActive) {
    GameObject& a = ObjectPool::Spawn(*bullet);
    GameObject& b = ObjectPool::Spawn(*bullet);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name, "Bullet_1");
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &a);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &b);
    GameObject& c = ObjectPool::Spawn(*bullet);
    EXPECT_NE(&c, &a);
    EXPECT_NE(&c, &b);
}

TEST_F(ObjectPoolTest, ParkingTwiceQueuesOnce) {
    GameObject& a = ObjectPool::Spawn(*bullet);
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(a);
    EXPECT_EQ(ObjectPool::FindPool(*bullet)->ParkedCount(), 1u);
    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &a);
    EXPECT_NE(&ObjectPool::Spawn(*bullet), &a);  // not handed out a second time
}

TEST_F(ObjectPoolTest, GroupHolderMadeOnFirstUseAndParkingReturnsThere) {
    EXPECT_EQ(ObjectPool::FindGroup("Particles"), nullptr);
    GameObject& a = ObjectPool::Spawn(*bullet, engine::Vector3(1, 2, 3), engine::math::Identity(), "Particles");
    engine::Transform* holder = ObjectPool::FindGroup("Particles");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name, "Particles");
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_EQ(a.transform().parent(), holder);
    EXPECT_EQ(a.GetComponent<PoolIdentity>()->group, "Particles");
    EXPECT_EQ(a.transform().position(), engine::Vector3(1, 2, 3));

    // an explicit parent wins; parking still goes back under the group's one holder
    GameObject& card = GameObject::Create("Card List");
    GameObject& b = ObjectPool::Spawn(*bullet, &card.transform(), "Particles");
    EXPECT_EQ(b.transform().parent(), &card.transform());
    EXPECT_EQ(ObjectPool::FindGroup("Particles"), holder);
    ObjectPool::Despawn(b);
    EXPECT_EQ(b.transform().parent(), holder);
}

TEST_F(ObjectPoolTest, CopyWithoutGroupStaysWhereItIsWhenParked) {
    GameObject& room = GameObject::Create("Room");
    GameObject& a = ObjectPool::Spawn(*bullet, engine::Vector3(4, 0, 5), engine::math::Identity(), &room.transform());
    EXPECT_EQ(a.transform().position(), engine::Vector3(4, 0, 5));  // world pose kept under the parent
    ObjectPool::Despawn(a);
    EXPECT_EQ(a.transform().parent(), &room.transform());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(ObjectPool::FindGroup(""), nullptr);
}

TEST_F(ObjectPoolTest, CopyDestroyedWhileParkedIsSkipped) {
    GameObject& a = ObjectPool::Spawn(*bullet, "Bullets");
    GameObject& b = ObjectPool::Spawn(*bullet, "Bullets");
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    scene.Destroy(ObjectPool::FindGroup("Bullets")->gameObject());  // the holder goes, and its parked children
    scene.Frame(1.0f / 60);

    GameObject& fresh = ObjectPool::Spawn(*bullet, "Bullets");
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_TRUE(fresh.activeSelf());
    ASSERT_NE(ObjectPool::FindGroup("Bullets"), nullptr);  // a new holder
    EXPECT_EQ(fresh.transform().parent(), ObjectPool::FindGroup("Bullets"));
}

TEST_F(ObjectPoolTest, TemplatesSharingANameKeepTheirOwnCopies) {
    const GameObject& other = MakeTemplate("Other/Bullet", "Bullet_1", 2);
    GameObject& mine = ObjectPool::Spawn(*bullet);
    ObjectPool::Despawn(mine);

    GameObject& theirs = ObjectPool::Spawn(other);
    EXPECT_NE(&theirs, &mine);
    EXPECT_EQ(theirs.GetComponent<PoolProbe>()->kind, 2);
    EXPECT_EQ(theirs.name, "Bullet_1");
    EXPECT_EQ(&ObjectPool::Spawn(*bullet), &mine);
}

TEST_F(ObjectPoolTest, PrespawnParksAndBulkOperationsSelectTheirCopies) {
    ObjectPool::Prespawn(*bullet, 3, "Bullets");
    EXPECT_EQ(ObjectPool::FindPool(*bullet)->ParkedCount(), 3u);
    EXPECT_EQ(ObjectPool::FindGroup("Bullets")->childCount(), 3);

    const GameObject& spark = MakeTemplate("Test/Spark", "Spark", 3);
    GameObject& b1 = ObjectPool::Spawn(*bullet, "Bullets");
    GameObject& s1 = ObjectPool::Spawn(spark, "Particles");

    ObjectPool::DespawnGroup("Particles");
    EXPECT_FALSE(s1.activeSelf());
    EXPECT_TRUE(b1.activeSelf());
    ObjectPool::DespawnPool(*bullet);
    EXPECT_FALSE(b1.activeSelf());
    EXPECT_EQ(ObjectPool::FindPool(*bullet)->ParkedCount(), 3u);

    ObjectPool::DestroyPool(*bullet);
    EXPECT_EQ(ObjectPool::FindPool(*bullet), nullptr);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(ObjectPool::FindGroup("Bullets")->childCount(), 0);
    EXPECT_TRUE(s1.IsAlive());
}

// A kept handle never follows a copy into its next life: handles that remember the life (to the copy, its
// components and its children) die when it is parked, the following Ref stays, and a handle of the new life
// answers. A child that is a pooled copy of its own keeps its life.
TEST_F(ObjectPoolTest, ParkingEndsTheCopysLifeAndSpawningBeginsTheNext) {
    GameObject& copy = ObjectPool::Spawn(*bullet, "Bullets");
    GameObject& model = GameObject::Create("Model", &copy.transform());
    GameObject& stuck = ObjectPool::Spawn(*bullet, &copy.transform());
    PoolProbe& probe = *copy.GetComponent<PoolProbe>();

    const engine::LifeRef<GameObject> target(&copy);
    const engine::LifeRef<PoolProbe> victim(&probe);
    const engine::LifeRef<GameObject> part(&model);
    const engine::LifeRef<GameObject> stuckLife(&stuck);
    const engine::Ref<PoolProbe> follows(&probe);
    const std::vector<engine::LifeRef<PoolProbe>> hitList = {victim};

    ObjectPool::Despawn(copy);
    EXPECT_FALSE(target);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(part);
    EXPECT_TRUE(stuckLife);  // its own taker parks it
    EXPECT_EQ(follows.Get(), &probe);

    // handed out again: the same object in a new life
    ASSERT_EQ(&ObjectPool::Spawn(*bullet, "Bullets"), &copy);
    EXPECT_FALSE(target);
    EXPECT_FALSE(victim);
    const engine::LifeRef<PoolProbe> again(&probe);
    EXPECT_EQ(again.Get(), &probe);
    EXPECT_EQ(std::find(hitList.begin(), hitList.end(), again), hitList.end());  // not yet hit in this life
    EXPECT_GT(copy.Life(), 0u);
    EXPECT_EQ(copy.Life(), probe.Life());

    // destroyed: every handle is empty
    scene.Destroy(copy);
    Frames(1);
    EXPECT_FALSE(again);
    EXPECT_FALSE(follows);
}

// A parked copy goes silent: its hub callback and event handlers are skipped while it is parked, and its delay
// and routine of the ended life never run again, not even when the same object is handed out again.
TEST_F(ObjectPoolTest, ParkedCopysHubCallbackDelayAndRoutineAreSilent) {
    const GameObject& walkerTemplate = engine::Templates::Add(
        "Test/Walker", nlohmann::json{{"name", "Walker"}, {"components", {{{"type", "Walker"}}}}});
    GameObject& copy = ObjectPool::Spawn(walkerTemplate, "Enemies");
    Frames(3);
    EXPECT_EQ(Walker::counts.hub, 3);
    EXPECT_EQ(Walker::counts.routine, 3);

    engine::Event<>& onPing = copy.GetComponent<Walker>()->onPing;
    ObjectPool::Despawn(copy);
    Frames(40);  // past the delay
    onPing.Invoke();
    EXPECT_EQ(Walker::counts.hub, 3);
    EXPECT_EQ(Walker::counts.routine, 3);
    EXPECT_EQ(Walker::counts.delays, 0);
    EXPECT_EQ(Walker::counts.pings, 0);

    // the next life: its callbacks run again, once (registering again in OnEnable changes nothing); the delay and
    // routine of the last life never do, only this life's own
    ASSERT_EQ(&ObjectPool::Spawn(walkerTemplate, "Enemies"), &copy);
    Frames(40);
    onPing.Invoke();
    EXPECT_EQ(Walker::counts.hub, 43);
    EXPECT_EQ(Walker::counts.routine, 43);
    EXPECT_EQ(Walker::counts.delays, 1);
    EXPECT_EQ(Walker::counts.pings, 1);
    GameObject* holder = &ObjectPool::FindGroup("Enemies")->gameObject();
    scene.Destroy(*holder);
    Frames(1);
}

// A state's scope token: ending the visit silences what the visit started, a new visit starts afresh, and the
// owner's parking ends a visit that never got its exit.
TEST_F(ObjectPoolTest, ScopeTokenEndsAVisitsCallbacks) {
    const GameObject& walkerTemplate = engine::Templates::Add(
        "Test/Walker", nlohmann::json{{"name", "Walker"}, {"components", {{{"type", "Walker"}}}}});
    GameObject& copy = ObjectPool::Spawn(walkerTemplate);
    Walker::State& state = *copy.GetComponent<Walker>()->state;

    state.Enter();
    Frames(2);
    state.Exit();
    Frames(40);
    EXPECT_EQ(Walker::counts.visitHub, 2);
    EXPECT_EQ(Walker::counts.visitDelays, 0);

    state.Enter();
    Frames(40);
    EXPECT_EQ(Walker::counts.visitHub, 42);
    EXPECT_EQ(Walker::counts.visitDelays, 1);

    state.Enter();  // a new visit ends the last one
    Frames(1);
    ObjectPool::Despawn(copy);  // parked mid-visit: no exit ever comes
    Frames(40);
    EXPECT_EQ(Walker::counts.visitHub, 43);
    EXPECT_EQ(Walker::counts.visitDelays, 1);
    scene.Destroy(copy);
    Frames(1);
}

// A plain class's scope that never begins a visit follows its owner: its callback is skipped while the owner is
// parked and runs again in the next life; a delay it started ends with the life it was started in.
TEST_F(ObjectPoolTest, PlainClassScopeFollowsItsOwnersLives) {
    const GameObject& walkerTemplate = engine::Templates::Add(
        "Test/Walker", nlohmann::json{{"name", "Walker"}, {"components", {{{"type", "Walker"}}}}});
    GameObject& copy = ObjectPool::Spawn(walkerTemplate);
    Walker::Gun& gun = *copy.GetComponent<Walker>()->gun;
    Frames(2);
    gun.Fire();
    EXPECT_EQ(Walker::counts.gunHub, 2);

    ObjectPool::Despawn(copy);
    Frames(40);
    EXPECT_EQ(Walker::counts.gunHub, 2);
    ASSERT_EQ(&ObjectPool::Spawn(walkerTemplate), &copy);
    Frames(40);
    EXPECT_EQ(Walker::counts.gunHub, 42);
    EXPECT_EQ(Walker::counts.gunDelays, 0);  // fired in the last life
    gun.Fire();
    Frames(40);
    EXPECT_EQ(Walker::counts.gunDelays, 1);
    scene.Destroy(copy);
    Frames(1);
}

}  // namespace
