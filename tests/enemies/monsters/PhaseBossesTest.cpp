// The phase bosses in the boss rooms of their chapters: each, struck down by the scripted hero, runs only its graph's
// own steps, shows its health on the boss bar and dies; their phases come at their health fractions, once a life
// (a boss from the pool starts anew); the sandworm's turrets come up at their own corners, and a sandworm with no
// turrets to summon still dies.
#include "BossHallTest.h"
#include "LateMonsterTest.h"
#include "enemies/monsters/Monster_20.h"
#include "enemies/monsters/Monster_29.h"
#include "enemies/monsters/Monster_31.h"
#include "enemies/monsters/Monster_31_1.h"
#include "enemies/monsters/RoomPoints.h"
#include "run/RunHud.h"

#include <set>
#include <string>
#include <vector>

namespace {

class PhaseBossTest : public LateMonsterTest {
protected:
    // The boss room of `chapter` with its boss, as the run builds it; the boss bar's calls are recorded.
    EnemyBase& EnterBossRoom(int chapter, int bossId) {
        RunHud::enableSlider = [this](bool experience) { experienceBar = experience; };
        EnterChapterRoom(chapter, 0, {0, 0, -3}, false);
        for (const auto& held : Run().listMonster) {
            if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr; monster && monster->isBoss) {
                EXPECT_NE(dynamic_cast<Monster*>(monster), nullptr) << "the boss has its species";
                EXPECT_EQ(Run().stageBase ? Run().stageBase->roomType : RoomType::Intro, RoomType::Boss);
                return *monster;
            }
        }
        ADD_FAILURE() << "chapter " << chapter << "'s boss room holds no boss";
        return Spawn(bossId, {0, 0, 2});
    }
    // The room's monsters of one species.
    template <class S>
    [[nodiscard]] static std::vector<S*> Of() {
        std::vector<S*> found;
        for (const auto& held : Run().listMonster) {
            if (auto* monster = held ? held->GetComponent<S>() : nullptr) found.push_back(monster);
        }
        return found;
    }

    bool experienceBar = true;  // the last the boss bar was told: true = the experience bar is shown
};

struct BossCase {
    int id;
    int chapter;
    std::vector<std::string> edges;  // "From>To" steps its graph may take (by state class)
    std::vector<std::string> seen;   // states it must have run
};

std::string BossName(const testing::TestParamInfo<BossCase>& info) { return "Monster" + std::to_string(info.param.id); }

class PhaseBossFightTest : public PhaseBossTest, public testing::WithParamInterface<BossCase> {};

TEST_P(PhaseBossFightTest, RunsItsGraphOnTheBossBarAndDies) {
    const BossCase& c = GetParam();
    EnemyBase& boss = EnterBossRoom(c.chapter, c.id);
    EXPECT_FALSE(experienceBar) << "the boss bar stands in for the experience bar";
    EXPECT_EQ(boss.sliderBase.Get(), nullptr) << "no bar over its head";

    const int blow = boss.stats.hp.baseValue / 16 + 1;
    const Trace trace = Fight(boss, blow, 1.0f, 60);
    SCOPED_TRACE(trace.Text());
    EXPECT_TRUE(boss.IsDead());
    EXPECT_EQ(trace.labels.back(), "DieState");
    const std::set<std::string> allowed(c.edges.begin(), c.edges.end());
    for (std::size_t i = 1; i + 1 < trace.labels.size(); ++i) {
        const std::string step = trace.labels[i - 1] + ">" + trace.labels[i];
        EXPECT_TRUE(allowed.count(step)) << "step " << i << ": " << step;
    }
    for (const std::string& state : c.seen) EXPECT_GT(trace.Count(state), 0) << state;
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, PhaseBossFightTest,
    testing::Values(
        BossCase{20,
                 13,
                 {"IdleState>MoveRandomState", "MoveRandomState>ShootBulletState", "IdleState>JumpState",
                  "JumpState>IdleState", "IdleState>ShootBulletState", "ShootBulletState>IdleState",
                  "MoveToPointState>SpawnCreepRandomState", "SpawnCreepRandomState>IdleState",
                  "IdleState>MoveToPointState", "MoveRandomState>MoveToPointState", "JumpState>MoveToPointState",
                  "ShootBulletState>MoveToPointState", "SpawnCreepRandomState>MoveToPointState"},
                 {"MoveToPointState", "SpawnCreepRandomState"}},
        BossCase{29,
                 14,
                 {"IdleState>MoveRandomState", "IdleState>ShootBulletState", "MoveRandomState>ShootBulletState",
                  "ShootBulletState>IdleState", "IdleState>InvincibleState", "InvincibleState>IdleState"},
                 {"InvincibleState"}},
        BossCase{30,
                 12,
                 {"IdleState>MoveAndDashState", "MoveAndDashState>IdleState", "IdleState>MoveWithDirState",
                  "MoveWithDirState>IdleState"},
                 {}},
        BossCase{31,
                 15,
                 {"IdleState>ChaseWithDurationState", "IdleState>ShootBulletState", "IdleState>BurrowState",
                  "ChaseWithDurationState>ShootBulletState", "ShootBulletState>IdleState",
                  "BurrowState>ChaseWithDurationState", "SpawnListMonsterState>IdleState",
                  "IdleState>SpawnListMonsterState", "ChaseWithDurationState>SpawnListMonsterState",
                  "ShootBulletState>SpawnListMonsterState", "BurrowState>SpawnListMonsterState"},
                 {"SpawnListMonsterState"}}),
    BossName);

// In its hall with the HUD: the boss bar in place of the experience bar, with the boss's name, full; a blow to half
// health halves it; the boss shot down empties it and leaves the room.
class PhaseBossBarTest : public BossHallTest, public testing::WithParamInterface<BossCase> {};

TEST_P(PhaseBossBarTest, TheBossBarFollowsItsHealth) {
    const BossCase& c = GetParam();
    Boss* found = EnterBossHall(c.chapter);
    ASSERT_NE(found, nullptr) << "chapter " << c.chapter << "'s boss hall brings a boss";
    Boss& boss = *found;
    EXPECT_EQ(boss.gameObject().name, std::to_string(c.id));
    EXPECT_TRUE(BossBarShown());
    EXPECT_FLOAT_EQ(BossBarFill(), 1.0f);
    EXPECT_EQ(Hud()->labelBossName->key, "boss_name_" + std::to_string(c.id));
    Seconds(0.2f);
    boss.TakeDamage(boss.stats.hp.baseValue / 2, HitSource::Bullet, HitType::Normal, &Hero(), true);
    EXPECT_NEAR(BossBarFill(), 0.5f, 0.01f);
    boss.TakeDamage(boss.stats.hp.baseValue, HitSource::Bullet, HitType::Normal, &Hero(), true);
    EXPECT_FLOAT_EQ(BossBarFill(), 0.0f);
    EXPECT_TRUE(Within(3, [&] { return !InRoom(boss); }));
}

INSTANTIATE_TEST_SUITE_P(Bosses, PhaseBossBarTest,
                         testing::Values(BossCase{20, 13, {}, {}}, BossCase{29, 14, {}, {}}, BossCase{30, 12, {}, {}},
                                         BossCase{31, 15, {}, {}}),
                         BossName);

// The hermit hides once in (25 %, 65 %], firing straight at the hero every 0.5 s for 5 s, and once at or below 25 %,
// firing a ring of "Bullet_17" every second for 4 s; its bar does not move while it hides.
TEST_F(PhaseBossTest, TheHermitHidesTwiceFiringAsItsPhaseSays) {
    auto& hermit = dynamic_cast<Monster_29&>(EnterBossRoom(14, 29));
    StrikeTo(hermit, 0.3f);
    ASSERT_TRUE(Within(6, [&] { return Label(Current(hermit)) == "InvincibleState"; }));
    EXPECT_TRUE(hermit.reach65ThreseHold);
    EXPECT_FALSE(hermit.reach25ThreseHold);
    const float hidden = hermit.health;
    hermit.TakeDamage(1000, HitSource::Bullet, HitType::Normal, &Hero(), true);
    EXPECT_EQ(hermit.health, hidden) << "hits pass it by while it hides";
    ShotCounter straight;
    ASSERT_TRUE(Within(6, [&] {
        straight.Look();
        return Label(Current(hermit)) == "IdleState";
    }));
    EXPECT_NEAR(straight.Count(), 10, 1) << "a shot every half second for 5 s";

    StrikeTo(hermit, 0.2f);
    ASSERT_TRUE(Within(8, [&] { return Label(Current(hermit)) == "InvincibleState"; }));
    EXPECT_TRUE(hermit.reach25ThreseHold);
    ShotCounter ring(Monster_29::ringBullet);
    ASSERT_TRUE(Within(6, [&] {
        ring.Look();
        return Label(Current(hermit)) == "IdleState";
    }));
    EXPECT_GE(ring.Count(), 4 * 20) << "a ring of 20 to 24 every second for 4 s";
    EXPECT_LE(ring.Count(), 4 * 24 + 24);
    Trace after;
    Within(6, [&] {
        after.Record(hermit);
        return false;
    });
    EXPECT_EQ(after.Count("InvincibleState"), 0) << "no third hide: " << after.Text();
}

// The titan at 65 % runs to the summoning point and summons four creeps; at 20 % once more, six.
TEST_F(PhaseBossTest, TheTitanRunsToThePointAndSummonsAtEachPhase) {
    auto& titan = dynamic_cast<Monster_20&>(EnterBossRoom(13, 20));
    Seconds(0.2f);
    StrikeTo(titan, 0.6f);
    ASSERT_TRUE(Within(8, [&] { return Label(Current(titan)) == "MoveToPointState"; }));
    ASSERT_TRUE(Within(6, [&] { return Others(titan) > 0; }));
    EXPECT_EQ(Others(titan), 4);
    EXPECT_TRUE(titan.summonPhase1);
    EXPECT_LT(engine::math::Distance(titan.transform().position(), RoomPoints::SummoningPoint()), 1.5f);
    ASSERT_TRUE(Within(6, [&] { return Label(Current(titan)) != "SpawnCreepRandomState"; }));

    StrikeTo(titan, 0.15f);
    ASSERT_TRUE(Within(12, [&] { return Others(titan) > 4; }));
    EXPECT_EQ(Others(titan), 10);
    EXPECT_TRUE(titan.resetState);
    Seconds(6);
    EXPECT_EQ(Others(titan), 10) << "no third summon";
}

// At half health the sandworm summons a turret at each corner, in corner order, once; the turrets outlive it and
// hold the room, come up again at their own corners after burrowing, and the room clears when they fall.
TEST_F(PhaseBossTest, TheSandwormSummonsItsCornerTurretsOnceAndTheyHoldTheRoom) {
    auto& worm = dynamic_cast<Monster_31&>(EnterBossRoom(15, 31));
    Seconds(0.2f);
    StrikeTo(worm, 0.45f);
    ASSERT_TRUE(Within(8, [&] { return !Of<Monster_31_1>().empty(); }));
    const std::vector<Monster_31_1*> turrets = Of<Monster_31_1>();
    ASSERT_EQ(turrets.size(), 4u);
    for (Monster_31_1* turret : turrets) {
        EXPECT_LT(
            engine::math::Distance(turret->transform().position(), RoomPoints::Corner(turret->top, turret->bottom)),
            0.6f);
        EXPECT_EQ(turret->unitType, UnitType::Summon);
    }
    EXPECT_TRUE(worm.reachedThreseHold);

    // a turret that burrowed while the hero moved comes up at its own corner
    Hero().transform().SetPosition({1.5f, 0, 0});
    Monster_31_1& turret = *turrets.front();
    const engine::Vector3 corner = RoomPoints::Corner(turret.top, turret.bottom);
    ASSERT_TRUE(Within(15, [&] { return Label(Current(turret)) == "BurrowState"; }));
    ASSERT_TRUE(Within(6, [&] { return Label(Current(turret)) != "BurrowState"; }));
    EXPECT_LT(engine::math::Distance(turret.transform().position(), corner), 0.6f);

    worm.health = 0;
    Seconds(1.5f);
    EXPECT_FALSE(InRoom(worm));
    EXPECT_EQ(Of<Monster_31_1>().size(), 4u) << "the turrets stay";
    EXPECT_FALSE(Run().roomControl->IsGateOpen());
    for (Monster_31_1* each : Of<Monster_31_1>()) each->health = 0;
    EXPECT_TRUE(Within(4, [&] { return Run().roomControl->IsGateOpen(); })) << "the room clears with its turrets";
}

// With no turret to summon the sandworm passes its half-health summon once and dies when its health is gone.
TEST_F(PhaseBossTest, ASandwormWithAnEmptyTurretListStillDies) {
    auto& worm = dynamic_cast<Monster_31&>(EnterBossRoom(15, 31));
    worm.listCreep.clear();
    worm.Initiallize();  // its set-up again, with the empty list
    StrikeTo(worm, 0.4f);
    ASSERT_TRUE(Within(8, [&] { return worm.reachedThreseHold; }));
    Seconds(1);
    EXPECT_EQ(Others(worm), 0);
    EXPECT_NE(Label(Current(worm)), "SpawnListMonsterState");
    worm.health = 0;
    EXPECT_TRUE(Within(3, [&] { return !InRoom(worm); }));
    EXPECT_TRUE(Within(4, [&] { return Run().roomControl->IsGateOpen(); }));
}

// A hermit killed after its first hide and handed out again by the pool hides again.
TEST_F(PhaseBossTest, ABossFromThePoolStartsItsPhasesAnew) {
    EnemyBase& first = EnterBossRoom(14, 29);
    for (int life = 1; life <= 2; ++life) {
        SCOPED_TRACE(life);
        auto& hermit = dynamic_cast<Monster_29&>(life == 1 ? first : Spawn(29, {0, 0, 2}));
        if (life == 2) {
            EXPECT_EQ(&hermit, &first) << "the pool handed the same copy out again";
        }
        EXPECT_FALSE(hermit.reach65ThreseHold || hermit.reach25ThreseHold);
        StrikeTo(hermit, 0.5f);
        EXPECT_TRUE(Within(6, [&] { return Label(Current(hermit)) == "InvincibleState"; }));
        hermit.health = 0;
        ASSERT_TRUE(Within(4, [&] { return !InRoom(hermit); }));
        Seconds(0.1f);
    }
}

}  // namespace
