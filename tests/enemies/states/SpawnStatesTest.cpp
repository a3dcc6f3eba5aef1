/*
 * Checks the monster states that bring things into the scene: summoned creeps, one by one or from
 * a list, and placed objects that grow to full size. Each test adds a state to the fixture's
 * monster, enters it and reads what the monster recorded: creeps, point queries and animations.
 * Placed objects are checked through the object pool or a callback instead. The records pile up
 * within a test, so counts include earlier entries unless the list is cleared first.
 */
#include "MonsterStateTest.h"
#include "enemies/states/ScaleUp.h"
#include "enemies/states/SpawnCreepRandomState.h"
#include "enemies/states/SpawnCreepState.h"
#include "enemies/states/SpawnListMonsterState.h"
#include "enemies/states/SpawnObjectAtPositionState.h"
#include "enemies/states/SpawnObjectState.h"

namespace {

class SpawnStatesTest : public MonsterStateTest {
protected:
    // The base fixture is set up first, and the two templates are then made through its helper.
    // Tests compare creep templates by address, so the pointers stay the same for the whole test.
    void SetUp() override {
        MonsterStateTest::SetUp();
        creep = &Template("Creep");
        web = &Template("Web");
    }
    const engine::GameObject* creep = nullptr;
    const engine::GameObject* web = nullptr;
};

TEST_F(SpawnStatesTest, SummonsComeInTheirEntryAndCompleteAtOnce) {
    int actions = 0;
    const engine::Vector3 spot{3, 0, -2};
    auto& together = monster->Add<SpawnCreepState>(
        creep, spot, 3, 201, [&] { ++actions; }, "Summon");
    Enter(together);
    ASSERT_EQ(monster->creeps.size(), 3u);
    for (const auto& made : monster->creeps) {
        EXPECT_EQ(made.point, spot);
        EXPECT_EQ(made.id, 201);
        EXPECT_EQ(made.creepTemplate, creep);
    }
    // The action runs once per creep, not once per entry: three creeps give three calls, while the
    // animation below is recorded a single time.
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(monster->animations, std::vector<std::string>{"Summon"});
    EXPECT_TRUE(together.stateComplete);

    auto& scattered = monster->Add<SpawnCreepRandomState>(creep, engine::Vector3{1, 0, 1}, 2, 2.5f, 7);
    Enter(scattered);
    // Entering the second state leaves the first, and by then its completion flag is down again,
    // so a later visit does not start out as complete.
    EXPECT_FALSE(together.stateComplete);
    // The list still holds the three creeps from the first state, so two new ones make five.
    ASSERT_EQ(monster->creeps.size(), 5u);
    ASSERT_EQ(monster->pointQueries.size(), 2u);  // a fresh point for each
    for (const auto& query : monster->pointQueries) {
        EXPECT_EQ(query.center, engine::Vector3(1, 0, 1));
        EXPECT_EQ(query.maxDistance, 2.5f);
    }
    EXPECT_TRUE(scattered.stateComplete);
}

// One monster per template at the point of the same index; fewer points than templates use those there are.
TEST_F(SpawnStatesTest, ListSummonsPairTemplatesWithPoints) {
    const engine::GameObject& other = Template("Other");
    struct Case {
        std::vector<engine::Ref<const engine::GameObject>> templates;
        std::vector<engine::Vector3> points;
        std::size_t spawned;
    };
    const std::vector<engine::Vector3> corners = {{-4, 0, -6}, {4, 0, -6}, {-4, 0, 6}, {4, 0, 6}};
    // Four templates on four points spawn 4, three templates on two points spawn 2, and no
    // templates spawn 0: the shorter list sets the count.
    const Case cases[] = {
        {{creep, &other, creep, &other}, corners, 4},
        {{creep, &other, creep}, {corners[0], corners[1]}, 2},
        {{}, corners, 0},
    };
    for (const Case& c : cases) {
        monster->creeps.clear();
        auto& summon = monster->Add<SpawnListMonsterState>(c.templates, c.points, 301);
        // Called directly instead of through Enter, so only the entry code of the state runs here.
        summon.OnEnter();
        // An assertion, not an expectation: the loop below indexes creeps up to this count and
        // must not run past a shorter list.
        ASSERT_EQ(monster->creeps.size(), c.spawned);
        for (std::size_t i = 0; i < c.spawned; ++i) {
            EXPECT_EQ(monster->creeps[i].point, c.points[i]);
            EXPECT_EQ(monster->creeps[i].creepTemplate, c.templates[i].Get());
        }
        EXPECT_TRUE(summon.stateComplete);
    }
}

// A placed object lies flat, starts invisible and grows to full size in a quarter second, then is left alone.
TEST_F(SpawnStatesTest, PlacedObjectsGrowFromNothing) {
    monster->SetPosition({2, 0, 2});
    int callbacks = 0;
    auto& place = monster->Add<SpawnObjectState>(
        web, 2, [&] { ++callbacks; }, "", false, 0, 0);
    Enter(place);
    EXPECT_TRUE(place.stateComplete);
    EXPECT_EQ(callbacks, 1);
    const engine::Transform* group = ObjectPool::FindGroup("Particles");
    ASSERT_NE(group, nullptr);
    // Both objects asked for must be there before the first child is taken for the growth checks.
    ASSERT_EQ(group->childCount(), 2);
    engine::Transform& grown = *group->children()[0];
    EXPECT_EQ(grown.position(), engine::Vector3(2, 0, 2));
    EXPECT_NEAR(engine::math::EulerAngles(grown.localRotation()).x, 90, 1e-3f);
    EXPECT_EQ(grown.localScale(), engine::Vector3(0, 0, 0));
    Seconds(0.125f);
    // Half of the quarter second gives half the size. The tolerance of 0.04 equals 0.01 s of
    // growth at 4 per second, which leaves room for frame steps.
    EXPECT_NEAR(grown.localScale().x, 0.5f, 0.04f);
    // 0.125 + 0.15 = 0.275 s is past the 0.25 s of growth, so the scale must be exactly 1, with no
    // overshoot.
    Seconds(0.15f);
    EXPECT_EQ(grown.localScale(), engine::Vector3(1, 1, 1));
    // A scale that growth would never produce: if anything still wrote to the object, the next
    // frames would overwrite it.
    grown.SetLocalScale({2, 2, 2});
    Frames(3);
    EXPECT_EQ(grown.localScale(), engine::Vector3(2, 2, 2));  // not touched once grown
}

TEST_F(SpawnStatesTest, PlacedAroundTheHeroBetweenTheRadii) {
    monster->hero.position = {0, 0, 5};
    auto& place = monster->Add<SpawnObjectState>(web, 3, nullptr, "Cast", true, 2, 1);
    Enter(place);
    // One query per object, all centred on the hero and not on the monster. The last two arguments
    // above are the outer radius 2, then the inner radius 1.
    ASSERT_EQ(monster->pointQueries.size(), 3u);
    for (const auto& query : monster->pointQueries) {
        EXPECT_EQ(query.center, engine::Vector3(0, 0, 5));
        EXPECT_EQ(query.maxDistance, 2);
        EXPECT_EQ(query.minDistance, 1);
    }
    EXPECT_EQ(monster->animations, std::vector<std::string>{"Cast"});
}

TEST_F(SpawnStatesTest, PlacedAtEachPointInOrderAndHandedOver) {
    const std::vector<engine::Vector3> points = {{1, 0, 1}, {-1, 0, 1}};
    std::vector<engine::Vector3> handed;
    auto& place = monster->Add<SpawnObjectAtPositionState>(
        web, 2, points, [&](engine::GameObject& object) { handed.push_back(object.transform().position()); });
    Enter(place);
    // All objects of one point are placed before the next point begins: two points with two
    // objects each are handed over as first, first, second, second.
    EXPECT_EQ(handed, (std::vector<engine::Vector3>{points[0], points[0], points[1], points[1]}));
    EXPECT_TRUE(place.stateComplete);

    // An empty point list places nothing but must still complete, or whatever waits for the state
    // would hang. The callback is left out here, so the count of four below is from the first
    // state.
    auto& none = monster->Add<SpawnObjectAtPositionState>(web, 2, std::vector<engine::Vector3>{});
    Enter(none);
    EXPECT_EQ(handed.size(), 4u);
    EXPECT_TRUE(none.stateComplete);
}

TEST_F(SpawnStatesTest, ScaleUpOfNoDurationIsFullAtOnce) {
    engine::GameObject& object = scene.CreateGameObject("Web");
    // No frame runs between this call and the check, so a duration of 0 has to set the end scale
    // inside Start itself.
    ScaleUp::Start(object, {0, 0, 0}, {1, 1, 1}, 0);
    EXPECT_EQ(object.transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
