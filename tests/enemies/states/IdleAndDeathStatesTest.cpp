/*
 * Checks how a monster waits and how it dies. Idle tests fix or bound the random draws made at
 * entry, then count frames to see the time run down and what the monster does meanwhile. Death
 * tests enter the state and look at the order of events: the monster is dead before the action
 * runs, and creeps appear during entry. Some tests call OnEnter() and OnExit() directly, which
 * repeats an entry without moving to another state.
 */
#include "MonsterStateTest.h"
#include "enemies/states/DieAndSpawnState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"

namespace {

class IdleAndDeathStatesTest : public MonsterStateTest {};

// The idle time is drawn between 1 and the interval (either way round), the seed below its maximum.
TEST_F(IdleAndDeathStatesTest, IdleDrawsItsTimeAndSeedAtEachEntry) {
    struct Case {
        float interval;
        int maxState;
        float low, high;
        int seedBelow;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 1},  // interval 0: between 0 and 1 s; seed 0
        {1, 1, 1, 1, 1},  // interval 1: exactly 1 s; seed 0 with one state
        {3, 4, 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        // In the third row the time lies between 1 and 3 s and the seed is 0, 1, 2 or 3. With no
        // states to choose from, as in the first row, the seed is still 0.
        auto& idle = monster->Add<IdleState>(c.interval, nullptr, c.maxState);
        for (int visit = 0; visit < 20; ++visit) {
            idle.OnEnter();
            EXPECT_GE(idle.time, c.low);
            EXPECT_LE(idle.time, c.high);
            EXPECT_GE(idle.stateSeed, 0);
            EXPECT_LT(idle.stateSeed, c.seedBelow);
        }
    }
}

TEST_F(IdleAndDeathStatesTest, IdleCountsDownOnlyWhileNotFrozenAndRunsItsExitCallback) {
    int exits = 0;
    // Fixes the idle time at 2 s. After 30 frames of 1/60 s, 1.5 s are left.
    monster->randomFloats = {2};
    auto& idle = monster->Add<IdleState>(3, [&] { ++exits; });
    Enter(idle);
    Frames(30);
    EXPECT_NEAR(idle.time, 1.5f, 1e-3f);
    EXPECT_EQ(monster->idles, 30);

    // A frozen monster neither loses idle time nor plays its idle, so both values stay as they
    // were.
    monster->frozen = true;
    Frames(30);
    EXPECT_NEAR(idle.time, 1.5f, 1e-3f);
    EXPECT_EQ(monster->idles, 30);

    auto& other = monster->Add<IdleState>(1);
    Enter(other);
    EXPECT_EQ(exits, 1);
}

TEST_F(IdleAndDeathStatesTest, IdleMayFaceTheHeroAndCreepTowardIt) {
    monster->hero.position = {4, 0, 0};
    auto& idle = monster->Add<IdleState>(5, nullptr, 0, true, true);
    Enter(idle);
    EXPECT_NEAR(monster->facing.x, 1, 1e-5f);  // turned at entry
    Frames(60);
    EXPECT_NEAR(monster->Position().x, 0.5f, 1e-3f);  // half a unit a second
    EXPECT_EQ(monster->lastMoveAnimation, "Run");
    // The creeping replaces the idle: in 60 frames the monster was moved each time and never told
    // to idle.
    EXPECT_EQ(monster->idles, 0);
}

TEST_F(IdleAndDeathStatesTest, DieStateKillsThenRunsItsAction) {
    bool deadWhenActionRan = false;
    // The action records whether the monster was already dead, which is how the order of the two
    // steps is checked.
    auto& die = monster->Add<DieState>([&] { deadWhenActionRan = monster->dead; });
    EXPECT_TRUE(die.IsDeathState());
    Enter(die);
    EXPECT_EQ(monster->deaths, 1);
    EXPECT_TRUE(deadWhenActionRan);
}

TEST_F(IdleAndDeathStatesTest, DieAndSpawnSplitsAtTheMomentOfDeath) {
    const engine::GameObject& small = Template("Small");
    const engine::GameObject& tiny = Template("Tiny");
    struct Case {
        bool spawn;
        std::size_t creeps;
    };
    // Two creeps for each of two templates make 4; without spawning there are none, and the action
    // does not run either.
    for (const Case c : {Case{true, 4}, Case{false, 0}}) {
        SCOPED_TRACE(c.spawn);
        monster->dead = false;
        monster->creeps.clear();
        monster->particles.clear();
        monster->SetPosition({2, 0, 3});
        int actions = 0;
        auto& die = monster->Add<DieAndSpawnState>(c.spawn, 2,
                                                   std::vector<engine::Ref<const engine::GameObject>>{&small, &tiny},
                                                   0.75f, 112, [&] { ++actions; });
        die.OnEnter();
        EXPECT_TRUE(monster->dead);
        ASSERT_EQ(monster->creeps.size(), c.creeps);
        EXPECT_EQ(actions, static_cast<int>(c.creeps));  // once per creep
        for (std::size_t i = 0; i < c.creeps; ++i) {
            EXPECT_EQ(monster->creeps[i].creepTemplate, i < 2 ? &small : &tiny);  // template order, then count
            EXPECT_EQ(monster->creeps[i].id, 112);
            // The queries are not cleared between the cases. Index i fits because the spawning
            // case comes first and the other has no creeps to loop over; a second spawning case
            // would need them cleared.
            EXPECT_EQ(monster->pointQueries[i].center, engine::Vector3(2, 0, 3));
            EXPECT_EQ(monster->pointQueries[i].maxDistance, 0.75f);
        }
        EXPECT_EQ(monster->particles.front(), "EnemyDie");
        // The birth effect plays once per death, not once per creep.
        EXPECT_EQ(std::count(monster->particles.begin(), monster->particles.end(), "Born_enemy"), c.spawn ? 1 : 0);
        die.OnExit();
    }
}

}  // namespace
