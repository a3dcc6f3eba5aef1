/*
 * Checks the states that move a monster: random walks, a walk to a fixed point, and chases with or
 * without a time limit. Each test scripts the monster's surroundings (the random points it will
 * draw, whether a path exists, what blocks it, where the hero stands, whether it is frozen),
 * enters a state and advances frames or seconds. Results are read from the monster's position and
 * from IsArrived, which covers reaching the goal as well as giving up. Entering an idle state in
 * between ends one visit so that the next one starts afresh.
 */
#include "MonsterStateTest.h"
#include "enemies/states/ChaseState.h"
#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/MoveRandomStraightState.h"
#include "enemies/states/MoveToPointState.h"

namespace {

class WanderAndChaseStatesTest : public MonsterStateTest {};

TEST_F(WanderAndChaseStatesTest, RandomWalkHeadsForAPointAroundItsCentreAndArrives) {
    monster->SetPosition({1, 0, 1});
    // Scripted in place of chance: this is the point the walk draws on entry, as the destination
    // check below shows.
    monster->randomPoints = {{3, 0, 1}};
    auto& walk = monster->Add<MoveRandomState>(CenterType::Self, 4, 2, "Walk", 1);
    Enter(walk);
    EXPECT_EQ(monster->pointQueries.back().center, engine::Vector3(1, 0, 1));
    EXPECT_EQ(monster->pointQueries.back().minDistance, 1);
    EXPECT_EQ(monster->RandomDestination(), engine::Vector3(3, 0, 1));
    Frames(30);
    EXPECT_FALSE(walk.IsArrived());
    Frames(25);  // 2 units at 2 per second, within 0.65 after about 0.7 s
    EXPECT_TRUE(walk.IsArrived());
    EXPECT_EQ(monster->lastMoveAnimation, "Walk");
}

// The first visit of a walk object may take 5 s, every later one 3 s; a frozen monster's time-out stands.
TEST_F(WanderAndChaseStatesTest, RandomWalkTimesOutAfterFiveSecondsThenThree) {
    // At 0.01 units per second a point 100 units away is out of reach, so only the time-out can
    // end either visit. There is one point for each visit.
    monster->randomPoints = {{100, 0, 0}, {100, 0, 0}};
    auto& walk = monster->Add<MoveRandomState>(CenterType::Self, 200, 0.01f, "Run", 0);
    auto& idle = monster->Add<IdleState>(1);
    Enter(walk);
    monster->frozen = true;
    Seconds(2);
    // Two frozen seconds take nothing off the five. The 4.9 s and 0.2 s that follow then bracket
    // the limit at 5.1 s of unfrozen time.
    EXPECT_FLOAT_EQ(walk.timeOut, 5);
    monster->frozen = false;
    Seconds(4.9f);
    EXPECT_FALSE(walk.IsArrived());
    Seconds(0.2f);
    EXPECT_TRUE(walk.IsArrived());

    // Idle ends the first visit. The next entry of the same walk object is its second, which gets
    // the shorter limit: not over at 2.9 s, over at 3.1 s.
    Enter(idle);
    Enter(walk);
    Seconds(2.9f);
    EXPECT_FALSE(walk.IsArrived());
    Seconds(0.2f);
    EXPECT_TRUE(walk.IsArrived());
}

TEST_F(WanderAndChaseStatesTest, RandomWalkWithoutAPathEndsOnTheTwelfthFallback) {
    monster->pathExists = false;
    // Twenty equal points are more than the draws this test needs, and at 50 units away none
    // counts as reached by distance.
    monster->randomPoints.assign(20, {50, 0, 0});
    auto& walk = monster->Add<MoveRandomState>(CenterType::Custom, 60, 0, "Run", 0, engine::Vector3{9, 0, 9});
    Enter(walk);
    Frames(11);
    // Without a path each frame adds one to the count, so eleven frames give 11 and the walk is
    // still on. The next frame brings the twelfth and ends it.
    EXPECT_EQ(walk.count, 11);
    EXPECT_FALSE(walk.IsArrived());
    EXPECT_EQ(monster->pointQueries.back().center, engine::Vector3(9, 0, 9));  // the centre fixed at entry
    Frames(1);
    EXPECT_TRUE(walk.IsArrived());
}

TEST_F(WanderAndChaseStatesTest, RandomWalkCountsAsArrivedWhenTheWayIsBlocked) {
    monster->randomPoints = {{5, 0, 0}};
    auto& walk = monster->Add<MoveRandomState>(CenterType::Self, 6, 1, "Run", 0);
    Enter(walk);
    EXPECT_FALSE(walk.IsArrived());
    // Blocks only movement towards positive x, tested at range 1, which is the way to the point at
    // x = 5. No frame runs before the next check, so IsArrived itself has to ask about the
    // obstacle.
    monster->blocked = [](const engine::Vector3& direction, float range) { return direction.x > 0 && range == 1; };
    EXPECT_TRUE(walk.IsArrived());
}

TEST_F(WanderAndChaseStatesTest, StraightWalkRedrawsWhileBlockedAndGivesUpInTime) {
    monster->hero.position = {0, 0, 8};
    monster->randomPoints = {{0, 0, 3}, {2, 0, 0}};
    int blockedFrames = 1;
    // The counter is compared before it drops: the first question gets 1 > 0, blocked, and the
    // later ones get 0, -1 and so on, free. One blocked frame is thus followed by an open way.
    monster->blocked = [&](const engine::Vector3&, float) { return blockedFrames-- > 0; };
    auto& walk = monster->Add<MoveRandomStraightState>(CenterType::Target, 5, 2, 4);
    auto& idle = monster->Add<IdleState>(1);
    Enter(walk);
    EXPECT_EQ(monster->pointQueries.front().center, engine::Vector3(0, 0, 8));  // centred on the hero at entry
    Frames(1);                                                                  // blocked: a new point, no step
    EXPECT_EQ(monster->RandomDestination(), engine::Vector3(2, 0, 0));
    EXPECT_EQ(monster->Position(), engine::Vector3(0, 0, 0));
    Seconds(0.4f);
    EXPECT_TRUE(walk.IsArrived());

    // A point that is never reached (the wall never lets go): the walk ends after a few seconds.
    monster->blocked = [](const engine::Vector3&, float) { return true; };
    // Idle in between makes the next entry a new visit, so the give-up time is counted from its
    // start.
    Enter(idle);
    Enter(walk);
    // The two waits stop 0.1 s short of the limit and then go 0.1 s past it, so the test follows
    // the constant if it is changed.
    Seconds(MoveRandomStraightState::giveUpSeconds - 0.1f);
    EXPECT_FALSE(walk.IsArrived());
    Seconds(0.2f);
    EXPECT_TRUE(walk.IsArrived());
}

TEST_F(WanderAndChaseStatesTest, WalkToAPointArrivesOrGivesUp) {
    int entered = 0;
    auto& walk = monster->Add<MoveToPointState>(
        engine::Vector3{3, 0, 0}, 3, [&] { ++entered; }, "Run");
    Enter(walk);
    EXPECT_EQ(entered, 1);
    Seconds(0.9f);
    EXPECT_TRUE(walk.IsArrived());

    monster->pathExists = false;  // it never moves
    // Puts the monster 8 units from the target at x = 3. Left where the first walk ended, it would
    // count as arrived at once.
    monster->SetPosition({-5, 0, 0});
    Enter(monster->Add<IdleState>(1));
    Enter(walk);
    Seconds(MoveToPointState::giveUpSeconds - 0.1f);
    EXPECT_FALSE(walk.IsArrived());
    Seconds(0.2f);
    EXPECT_TRUE(walk.IsArrived());
}

TEST_F(WanderAndChaseStatesTest, ChaseRunsAtTheHeroFlyingStraightOrAlongThePath) {
    monster->hero.position = {0, 0, 3};
    monster->pathExists = false;
    int noPath = 0;
    auto& walker = monster->Add<ChaseState>(
        3, false, [&] { ++noPath; }, "Run");
    auto& flyer = monster->Add<ChaseState>(3, true, nullptr, "Fly");

    Enter(walker);
    Frames(10);
    // The callback runs on every frame without a path, not just on the first, so ten frames give
    // ten calls.
    EXPECT_EQ(noPath, 10);
    EXPECT_EQ(monster->Position(), engine::Vector3(0, 0, 0));

    Enter(flyer);  // no navigation needed
    // The hero is 3 units away and the flyer covers 3 per second, so one second is enough to reach
    // it.
    Seconds(1);
    EXPECT_TRUE(flyer.IsArrived());
    EXPECT_EQ(monster->lastMoveAnimation, "Fly");

    monster->frozen = true;
    // Back at the start, 3 units from the hero with the flying chase still entered: only the
    // frozen flag keeps it in place.
    monster->SetPosition({0, 0, 0});
    Frames(10);
    EXPECT_EQ(monster->Position(), engine::Vector3(0, 0, 0));
}

TEST_F(WanderAndChaseStatesTest, TimedChaseArrivesAfterItsDurationOfUnfrozenTime) {
    // So far away that a speed of 2 cannot reach the hero within the test, which leaves the
    // duration as the only way to arrive.
    monster->hero.position = {0, 0, 100};
    int done = 0;
    auto& chase = monster->Add<ChaseWithDurationState>(
        1, 2, [&] { ++done; }, "Run");
    Enter(chase);
    Seconds(0.5f);
    monster->frozen = true;
    Seconds(1);  // the clock stands
    EXPECT_FALSE(chase.IsArrived());
    monster->frozen = false;
    // 0.5 + 0.6 = 1.1 s of unfrozen time is past the duration of 1 s. The frozen second in between
    // is not counted.
    Seconds(0.6f);
    EXPECT_TRUE(chase.IsArrived());
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(monster->Position().z, 2.0f, 0.1f);  // 1 s of running at 2
}

// The chase is the visit's: once the state is left it no longer steers the monster.
TEST_F(WanderAndChaseStatesTest, TimedChaseEndsWithItsVisit) {
    monster->hero.position = {0, 0, 100};
    auto& chase = monster->Add<ChaseWithDurationState>(3, 2, nullptr, "Run");
    auto& idle = monster->Add<IdleState>(10);
    Enter(chase);
    Seconds(0.5f);
    Enter(idle);
    // Leaving the state sets its clock back to 0, so the half second already run is not carried
    // into a later visit.
    EXPECT_EQ(chase.time, 0);
    const engine::Vector3 left = monster->Position();
    Seconds(1);
    // The chase had 2.5 s left and the hero is still far off, so any steering that outlived the
    // visit would show as movement here.
    EXPECT_EQ(monster->Position(), left);
    EXPECT_FALSE(chase.IsArrived());
}

}  // namespace
