#include "MonsterStateTest.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

namespace {

// A walker that fires one aimed bullet after each walk and rests, built the way a monster class builds its graph: its
// states once, the transitions, then the any-transitions (here back-to-idle before die, which must not keep a
// monster alive), then the first state.
class MonsterGraphTest : public MonsterStateTest {
protected:
    void SetUp() override {
        MonsterStateTest::SetUp();
        monster->hero.position = {0, 0, 4};
        monster->randomPoints = {{2, 0, 0}, {-2, 0, 0}};
        idle = &monster->Add<IdleState>(1);
        walk = &monster->Add<MoveRandomState>(CenterType::Self, 3, 4, "Run", 1);
        shoot = &monster->Add<ShootBulletState>(monster->weapon, 1, 0, std::vector<int>{90}, true, "", "", false);
        die = &monster->Add<DieState>();
        FSM& fsm = monster->fsm;
        fsm.AddTransition(*idle, *walk, [this] { return idle->time <= 0; });
        fsm.AddTransition(*walk, *shoot, [this] { return walk->IsArrived(); });
        fsm.AddTransition(*shoot, *idle, [this] { return shoot->stateComplete; });
        fsm.AddAnyTransition(*idle, [this] { return monster->IsHeroDead(); });
        fsm.AddAnyTransition(*die, [this] { return health < 1; });
        fsm.SetState(*walk);
    }

    float health = 100;
    IdleState* idle = nullptr;
    MoveRandomState* walk = nullptr;
    ShootBulletState* shoot = nullptr;
    DieState* die = nullptr;
};

TEST_F(MonsterGraphTest, WalksShootsRestsAndWalksAgain) {
    Seconds(0.6f);
    EXPECT_EQ(monster->fsm.CurrentState(), shoot);
    EXPECT_EQ(monster->rangeAttacks.size(), 1u);
    monster->HitFrame();
    ASSERT_EQ(monster->weapon.volleys.size(), 1u);
    const engine::Vector3 toHero = engine::math::Normalized(monster->hero.position - monster->Position());
    EXPECT_NEAR(engine::math::Distance(monster->facing, toHero), 0, 1e-4f);  // aimed at the hero
    Frames(1);
    EXPECT_EQ(monster->fsm.CurrentState(), idle);
    Seconds(1.05f);
    EXPECT_EQ(monster->fsm.CurrentState(), walk);
}

// Health runs out in the middle of a volley while the hero is dead: the die transition still wins, in the next
// frame, and the monster stays dead.
TEST_F(MonsterGraphTest, DiesInTheNextFrameWhateverElseHolds) {
    Seconds(0.6f);
    ASSERT_EQ(monster->fsm.CurrentState(), shoot);
    monster->hero.dead = true;
    health = 0.5f;
    Frames(1);
    EXPECT_EQ(monster->fsm.CurrentState(), die);
    EXPECT_EQ(monster->deaths, 1);
    monster->HitFrame();  // a late hit frame of the interrupted volley fires nothing
    EXPECT_TRUE(monster->weapon.volleys.empty());
    Frames(10);
    EXPECT_EQ(monster->deaths, 1);
}

TEST_F(MonsterGraphTest, ParksInIdleWhileTheHeroIsDead) {
    monster->hero.dead = true;
    Frames(1);
    EXPECT_EQ(monster->fsm.CurrentState(), idle);
    Seconds(5);  // the idle timer is no longer consulted
    EXPECT_EQ(monster->fsm.CurrentState(), idle);
    EXPECT_GT(monster->idles, 0);
    monster->hero.dead = false;  // its idle time ran out meanwhile: it walks at once
    Frames(1);
    EXPECT_EQ(monster->fsm.CurrentState(), walk);
}

}  // namespace
