/*
 * Runs the states that move a monster and checks where it stands after a known number of frames.
 * One second is 60 frames, so distances follow from speed and frame count. Random draws, walls,
 * walkable points and the hero's place are set on the fake monster beforehand, which makes each
 * path predictable. Many tests then leave the state or let its time run out, to show that delayed
 * completions, per-frame callbacks and ground marks do not outlast the visit.
 */
#include "MonsterStateTest.h"
#include "enemies/states/BurrowState.h"
#include "enemies/states/DashState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/JumpState.h"
#include "enemies/states/MoveAndBounceState.h"
#include "enemies/states/MoveAndDashState.h"
#include "enemies/states/MoveWithDirState.h"
#include "engine/animation/AnimationCurve.h"

namespace {

class MovementStatesTest : public MonsterStateTest {
protected:
    IdleState& Rest() { return monster->Add<IdleState>(10); }
    // Real-time milliseconds pass with the frames here (the frame time is also the real time).
    void Milliseconds(int ms) { Seconds(static_cast<float>(ms) / 1000.0f); }
};

TEST_F(MovementStatesTest, DashAtTheSpotTheHeroHeldThenCompleteAQuarterSecondLater) {
    monster->hero.position = {0, 0, 1.5f};
    auto& dash = monster->Add<MoveAndDashState>(true, 2, engine::Vector3{}, 2, 1.5f);
    Enter(dash);
    // The first frame fixes the spot to dash to, so it has to run before the hero moves.
    Frames(1);
    EXPECT_EQ(monster->lastMoveAnimation, "DashAttack");
    monster->hero.position = {0, 0, 1.9f};  // the hero steps on: the dash keeps its aim
    Frames(14);                             // 6 units a second: within 0.25 of 1.5 after about 0.2 s
    EXPECT_EQ(monster->Position(), engine::Vector3(0, 0, 1.5f));  // snapped onto the spot
    EXPECT_FALSE(dash.stateComplete);
    // At 0.1 units a frame, about 13 frames cover the 1.25 units to the snapping distance, so the
    // 250 ms began slightly before this wait. Another 200 ms falls short of them and 300 ms goes
    // past.
    Milliseconds(200);
    EXPECT_FALSE(dash.stateComplete);
    Milliseconds(100);
    EXPECT_TRUE(dash.stateComplete);
}

TEST_F(MovementStatesTest, ADashLeftAndEnteredAgainStartsIncomplete) {
    // Closer than the 0.25 at which a dash snaps onto its spot, so one frame is enough to arrive.
    monster->hero.position = {0, 0, 0.2f};
    auto& dash = monster->Add<MoveAndDashState>(true, 2, engine::Vector3{}, 2, 1.5f);
    auto& rest = Rest();
    Enter(dash);
    Frames(1);  // on the spot at once: the 250 ms completion is pending
    Enter(rest);
    monster->hero.position = {0, 0, 30};  // out of range: this visit only approaches
    Enter(dash);
    EXPECT_FALSE(dash.stateComplete);
    // Longer than the 250 ms still pending from the first visit, which would have completed this
    // one by now.
    Milliseconds(400);
    EXPECT_FALSE(dash.stateComplete);  // the completion of the first visit had no effect
}

TEST_F(MovementStatesTest, ApproachHeadsForAFreshRandomPointEachFrameUntilInRange) {
    monster->hero.position = {0, 0, 20};
    auto& dash = monster->Add<MoveAndDashState>(false, 2, engine::Vector3{5, 0, 5}, 2, 1.5f);
    Enter(dash);
    Frames(4);
    // One query per frame: the point is drawn again each time, not kept until reached. With the
    // first argument false, the draw is centred on the given point and not on the hero.
    ASSERT_EQ(monster->pointQueries.size(), 4u);
    for (const auto& query : monster->pointQueries) {
        EXPECT_EQ(query.center, engine::Vector3(5, 0, 5));
        EXPECT_EQ(query.maxDistance, 1.5f);
    }
    EXPECT_EQ(monster->lastMoveAnimation, "Run");
}

// A dash that cannot reach its spot, and one whose hero walks out of range for good, end after a few seconds.
TEST_F(MovementStatesTest, DashesThatNeverArriveGiveUp) {
    struct Case {
        const char* name;
        bool heroLeaves;
    };
    for (const Case c : {Case{"against a wall", false}, Case{"hero gone", true}}) {
        SCOPED_TRACE(c.name);
        monster->SetPosition({0, 0, 0});
        monster->hero.position = {0, 0, 1.5f};
        // The first case holds the monster in place and the second takes the hero away once the
        // dash has begun. Position, hero and this flag are set anew because both cases share one
        // monster.
        monster->stuck = !c.heroLeaves;
        auto& dash = monster->Add<MoveAndDashState>(true, 2, engine::Vector3{}, 2, 1.5f);
        Enter(dash);
        Frames(1);
        if (c.heroLeaves) monster->hero.position = {0, 0, 30};
        // This stops about 0.2 s before the limit, and the next wait ends about 0.1 s after it.
        Seconds(DashRun::giveUpSeconds - 0.2f);
        EXPECT_FALSE(dash.stateComplete);
        Seconds(0.3f);
        EXPECT_TRUE(dash.stateComplete);
        Enter(Rest());
        monster->stuck = false;
    }
}

TEST_F(MovementStatesTest, DashAloneWaitsForTheHeroInRange) {
    monster->hero.position = {0, 0, 5};
    auto& dash = monster->Add<DashState>(2, 2);
    Enter(dash);
    Frames(10);
    // The hero at 5 is outside the range of 2, and this state has no approach of its own: the
    // monster stays put.
    EXPECT_EQ(monster->Position(), engine::Vector3(0, 0, 0));
    monster->hero.position = {0, 0, 1};
    Frames(12);  // 6 units a second
    EXPECT_EQ(monster->Position(), engine::Vector3(0, 0, 1));
    Milliseconds(300);
    EXPECT_TRUE(dash.stateComplete());
}

TEST_F(MovementStatesTest, BounceRunsAlongDiagonalsAndTurnsAtWalls) {
    bool wall = false;
    // Answers for the range of 0.5 alone, so the bounce meets the wall just when it probes at that
    // distance.
    monster->blocked = [&](const engine::Vector3&, float range) { return wall && range == 0.5f; };
    auto& bounce = monster->Add<MoveAndBounceState>(engine::Vector3{}, 5, 3);
    for (int k = 0; k < 4; ++k) {
        monster->randomInts = {k};
        bounce.OnEnter();
        const float yaw = engine::math::YawOf(monster->facing.x, monster->facing.z);
        // The draws 0 to 3 give 45, 135, 225 and 315 degrees. Comparing the angular difference
        // accepts 315 and -45 as the same direction.
        EXPECT_NEAR(engine::math::DeltaAngle(yaw, static_cast<float>(k * 90 + 45)), 0, 1e-3f);
    }
    Enter(bounce);
    monster->frozen = true;  // it runs on while frozen
    const engine::Vector3 start = monster->Position();
    Frames(60);
    // Speed 3 for 60 frames. The distance is measured instead of the position because it is the
    // same along every diagonal.
    EXPECT_NEAR(engine::math::Distance(start, monster->Position()), 3, 1e-3f);
    EXPECT_EQ(monster->bounces, 60);
    EXPECT_EQ(monster->animations.back(), "Run");

    wall = true;
    // The draw 2 gives 2 x 90 + 45 = 225 degrees as the new direction after the wall.
    monster->randomInts = {2};
    Frames(1);
    const float yaw = engine::math::YawOf(monster->facing.x, monster->facing.z);
    EXPECT_NEAR(engine::math::DeltaAngle(yaw, 225), 0, 1e-3f);
}

TEST_F(MovementStatesTest, ChargeOvershootsTheHeroAndEndsAtAWall) {
    monster->SetPosition({1, 0, 0});
    monster->hero.position = {1, 0, 3};
    std::vector<float> frames;
    auto& charge = monster->Add<MoveWithDirState>(4, [&](float dt) { frames.push_back(dt); });
    Enter(charge);
    EXPECT_EQ(charge.dir, engine::Vector3(0, 0, 3));
    // With dir (0, 0, 3) and length 3 the overshoot is 9 along z, three times the distance to the
    // hero.
    EXPECT_EQ(charge.finalDestination, engine::Vector3(1, 0, 9));  // position + dir x |dir|
    Frames(30);
    // Speed 4 for half a second is 2 units: the length of dir sets the destination but not the
    // speed.
    EXPECT_NEAR(monster->Position().z, 2, 1e-3f);
    EXPECT_FALSE(charge.stateComplete);
    EXPECT_EQ(frames.size(), 29u);  // from the frame after its first update

    monster->blocked = [](const engine::Vector3& direction, float range) { return direction.z > 0 && range == 1; };
    // The monster is at about z = 2 of 9, so it is the wall and not the arrival that completes the
    // charge.
    Frames(1);
    EXPECT_TRUE(charge.stateComplete);
    Enter(Rest());
    const std::size_t atExit = frames.size();
    Frames(5);
    EXPECT_EQ(frames.size(), atExit);
}

TEST_F(MovementStatesTest, ChargeCallbackIsGoneWhenTheMonsterIsParked) {
    int calls = 0;
    auto& charge = monster->Add<MoveWithDirState>(4, [&](float) { ++calls; });
    Enter(charge);
    Frames(3);
    ASSERT_GT(calls, 0);
    const int before = calls;
    // Returned to the pool without leaving the state first, so the exit cannot be relied on to
    // remove the callback.
    ObjectPool::Despawn(monster->gameObject());
    Frames(5);
    EXPECT_EQ(calls, before);
}

TEST_F(MovementStatesTest, ChargeWithoutAWallGivesUpInTime) {
    // The destination lies at 100 x 100 = 10000 along z. At speed 1 it is out of reach, which
    // leaves the time limit to end the charge.
    monster->hero.position = {0, 0, 100};
    auto& charge = monster->Add<MoveWithDirState>(1);
    Enter(charge);
    Seconds(MoveWithDirState::giveUpSeconds - 0.1f);
    EXPECT_FALSE(charge.stateComplete);
    Seconds(0.2f);
    EXPECT_TRUE(charge.stateComplete);
}

class BurrowTest : public MovementStatesTest {
protected:
    BurrowState& Burrower() {
        // The last two numbers, 2 and 1, are the greatest and least distance from the hero at
        // which the monster may come up.
        return monster->Add<BurrowState>(2, 3, "Burrow", "Spawn", false, engine::Vector3{}, true, 2, 1);
    }
};

TEST_F(BurrowTest, SinksTravelsHiddenAndEmergesNearTheHero) {
    monster->SetPosition({-3, 0, 0});
    monster->hero.position = {4, 0, 4};
    monster->randomFloats = {0.5f, 2.5f};    // the first wait, the time underground
    monster->randomPoints = {{5.5f, 0, 4}};  // 1.5 from the hero
    monster->animationLength = 0.4f;
    int done = 0;
    auto& burrow =
        monster->Add<BurrowState>(2, 3, "Burrow", "Spawn", false, engine::Vector3{}, true, 2, 1, [&] { ++done; });
    Enter(burrow);
    // The checks follow the drawn times: sinking is over just after the wait of 0.5 s, and the
    // travel ends at 0.5 + 2.5 = 3 s, just before the check at 3.05 s.
    Seconds(0.55f);
    EXPECT_FALSE(monster->visible);
    EXPECT_FALSE(monster->trigger);
    EXPECT_FALSE(monster->hpSlider);
    EXPECT_FALSE(monster->targetable);
    EXPECT_EQ(monster->Position(), engine::Vector3(-3, -1, 0));
    EXPECT_EQ(monster->animations.back(), "Burrow");
    EXPECT_EQ(monster->LiveParticles("Cracked_Ground"), 1);

    Seconds(2.5f);  // travelled: under the emergence point, a second mark there
    EXPECT_EQ(monster->pointQueries.back().center, engine::Vector3(4, 0, 4));
    EXPECT_EQ(monster->pointQueries.back().maxDistance, 2);
    EXPECT_EQ(monster->pointQueries.back().minDistance, 1);
    EXPECT_EQ(monster->Position(), engine::Vector3(5.5f, -1, 4));
    EXPECT_EQ(monster->LiveParticles("Cracked_Ground"), 2);

    Seconds(0.3f);  // rising
    EXPECT_EQ(monster->Position(), engine::Vector3(5.5f, -0.5f, 4));
    // The collider is back while the monster is still rising, before the state completes.
    EXPECT_TRUE(monster->trigger);
    EXPECT_EQ(monster->animations.back(), "Spawn");
    EXPECT_FALSE(burrow.stateComplete);

    Seconds(0.45f);
    EXPECT_TRUE(burrow.stateComplete);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(monster->Position(), engine::Vector3(5.5f, 0, 4));
    EXPECT_TRUE(monster->visible);
    EXPECT_TRUE(monster->targetable);
    EXPECT_TRUE(monster->hpSlider);
    // Live marks are those not yet given back, so 0 means that neither the mark at the start nor
    // the one at the exit is left behind.
    EXPECT_EQ(monster->LiveParticles("Cracked_Ground"), 0);  // both marks back
}

TEST_F(BurrowTest, FrozenAtEntryBurrowsWhenTheFreezeEnds) {
    monster->frozen = true;
    auto& burrow = Burrower();
    Enter(burrow);
    Seconds(2);
    EXPECT_TRUE(monster->visible);
    monster->frozen = false;
    // A first wait of 0.1 s lets the following 0.2 s show the monster gone, which proves that the
    // burrow was put off and not dropped.
    monster->randomFloats = {0.1f, 2};
    Seconds(0.2f);
    EXPECT_FALSE(monster->visible);
}

// Death mid-burrow: the monster stays where it is, above ground and shown, no target; every mark goes back.
TEST_F(BurrowTest, InterruptedByDeathLeavesTheMonsterWhereItIs) {
    monster->SetPosition({2, 0, 2});
    monster->randomFloats = {0.1f, 2};
    auto& burrow = Burrower();
    auto& rest = Rest();
    Enter(burrow);
    Seconds(0.2f);
    ASSERT_FALSE(monster->visible);
    monster->dead = true;
    // The exit has to undo the burrow itself: it brings the monster up to ground level and shows
    // it. Being a target is not restored, because the monster is dead.
    Enter(rest);
    EXPECT_EQ(monster->Position(), engine::Vector3(2, 0, 2));
    EXPECT_TRUE(monster->visible);
    EXPECT_FALSE(monster->targetable);
    EXPECT_EQ(monster->LiveParticles("Cracked_Ground"), 0);
    // Longer than the 2 s drawn for the time underground, so a routine still running would have
    // moved the monster to its emergence point.
    Seconds(4);  // the burrow ended with the visit
    EXPECT_EQ(monster->Position(), engine::Vector3(2, 0, 2));
    EXPECT_FALSE(burrow.stateComplete);
}

TEST_F(BurrowTest, StartedWithTheHeroDeadDoesNothing) {
    monster->hero.dead = true;
    auto& burrow = Burrower();
    Enter(burrow);
    // Longer than a whole burrow with the times used above, so a mere delay would not pass as
    // doing nothing.
    Seconds(5);
    EXPECT_TRUE(monster->visible);
    EXPECT_FALSE(burrow.stateComplete);
}

class JumpTest : public MovementStatesTest {
protected:
    // Shared by the jumps here. With it a jump is still in the air after 0.5 s and has landed
    // after 1.1 s.
    engine::AnimationCurve arc = engine::AnimationCurve::EaseInOut(0, 0, 1, 0);
};

TEST_F(JumpTest, RandomJumpLandsOnceAtAPointAwayFromItsCentre) {
    monster->randomPoints = {{2, 0, 0}};
    auto& jump =
        monster->Add<JumpState>(true, arc, engine::Vector3{1, 0, 1}, 3, "Jump", "Jump_Grounding", false, false);
    Enter(jump);
    EXPECT_EQ(monster->pointQueries.back().center, engine::Vector3(1, 0, 1));
    EXPECT_EQ(monster->pointQueries.back().minDistance, 1);  // at least 1 from the centre
    EXPECT_EQ(monster->animations.back(), "Jump");
    Seconds(0.5f);
    EXPECT_FALSE(jump.IsArrived());
    Seconds(0.6f);
    EXPECT_TRUE(jump.IsArrived());
    EXPECT_EQ(monster->Position(), engine::Vector3(2, 0, 0));
    // Another second after the landing: the effect must not play again on the frames that follow.
    Seconds(1);
    EXPECT_EQ(std::count(monster->particles.begin(), monster->particles.end(), "Jump_Grounding"), 1);
    EXPECT_TRUE(monster->shakes.empty());
}

TEST_F(JumpTest, JumpAtTheHeroWarnsWhereItLandsAndStrikesOnce) {
    monster->hero.position = {3, 0, 0};
    auto& jump = monster->Add<JumpState>(false, arc, engine::Vector3{}, 3, "", "Land", true, true);
    Enter(jump);
    ASSERT_TRUE(jump.warning);
    // The mark is placed at entry, at the spot the hero holds then, and is gone once the monster
    // has landed.
    EXPECT_EQ(jump.warning->transform().position(), engine::Vector3(3, 0, 0));
    EXPECT_TRUE(monster->animations.empty());
    Seconds(1.5f);
    EXPECT_TRUE(jump.IsArrived());
    // The wait goes well past the landing, and the hero in reach is still struck once, as
    // dealedDamage records.
    EXPECT_EQ(monster->heroStrikes, 1);
    EXPECT_TRUE(jump.dealedDamage);
    EXPECT_EQ(monster->shakes, std::vector<float>{0.1f});
    EXPECT_FALSE(jump.warning);
}

TEST_F(JumpTest, FrozenJumpStandsStill) {
    monster->randomPoints = {{2, 0, 0}};
    auto& jump = monster->Add<JumpState>(true, arc, engine::Vector3{}, 3, "", "", false, false);
    Enter(jump);
    Seconds(0.3f);
    monster->frozen = true;
    const float atFreeze = jump.jumpTime;
    Seconds(2);
    // Compared exactly, because frozen frames must add nothing at all to the jump time.
    EXPECT_EQ(jump.jumpTime, atFreeze);
    EXPECT_FALSE(jump.IsArrived());
}

// No walkable point near the hero: a bounded number of narrower tries, then the jump stays where it is.
TEST_F(JumpTest, LandingPointSearchEnds) {
    int tries = 0;
    // Refuses every point and counts the questions, so the search can end just by its own limits.
    monster->walkable = [&](const engine::Vector3&, float) -> std::optional<engine::Vector3> {
        ++tries;
        return std::nullopt;
    };
    monster->SetPosition({1, 0, 2});
    auto& jump = monster->Add<JumpState>(false, arc, engine::Vector3{}, 3, "", "", false, false);
    // Called directly, without entering the jump. When the search fails, the result is the
    // monster's own position and not the point asked for. From a distance of 3 it is the cap on
    // tries that ends the search.
    EXPECT_EQ(jump.CheckValidPostion({5, 0, 5}, 3), engine::Vector3(1, 0, 2));
    EXPECT_EQ(tries, JumpState::maxPositionTries);
    tries = 0;
    EXPECT_EQ(jump.CheckValidPostion({5, 0, 5}, 0.25f), engine::Vector3(1, 0, 2));
    EXPECT_EQ(tries, 3);  // 0.25, 0.15, 0.05: the search distance runs out first
}

}  // namespace
