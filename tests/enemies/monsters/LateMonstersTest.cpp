// The late chapters' monsters, the web spider and the hiding shooters in rooms of the chapters they fight in: each,
// struck down by the scripted hero, runs only its graph's own steps, takes each of its health thresholds once, and
// dies; the threshold table; a monster that comes back from its pool starts anew; the turtle's fire while hidden
// does not depend on the frame rate; the spider's webs.
#include "LateMonsterTest.h"
#include "enemies/monsters/HidingShooter.h"
#include "enemies/monsters/Monster_23.h"
#include "enemies/monsters/Monster_40.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/InvincibleState.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

struct FightCase {
    int id;
    int chapter;
    int room;                          // a room of the chapter that holds the species
    std::vector<std::string> edges;    // "From>To" steps its graph may take (by state class), any-transitions too
    std::vector<std::string> once;     // states entered exactly once in the fight (its thresholds)
    std::vector<std::string> attacks;  // at least one of these runs before the monster dies
};

std::string Name(const testing::TestParamInfo<FightCase>& info) { return "Monster" + std::to_string(info.param.id); }

class LateMonsterFightTest : public LateMonsterTest, public testing::WithParamInterface<FightCase> {};

TEST_P(LateMonsterFightTest, RunsItsGraphTakesEachThresholdOnceAndDies) {
    const FightCase& c = GetParam();
    EnterChapterRoom(c.chapter, c.room, {0, 0, -2});
    EnemyBase& monster = Spawn(c.id, {0.5f, 0, 0.5f});
    ASSERT_NE(dynamic_cast<Monster*>(&monster), nullptr) << "the template carries a species class";
    const float before = Hero().health;

    // sixteen blows a second and a half apart: long enough for its graph to come round more than once
    const int blow = monster.stats.hp.baseValue / 16 + 1;
    const Trace trace = Fight(monster, blow, 1.5f, 45);
    SCOPED_TRACE(trace.Text());
    EXPECT_FALSE(InRoom(monster)) << "it died and the run took the body back";
    ASSERT_GE(trace.labels.size(), 2u);
    EXPECT_EQ(trace.labels.back(), "DieState");
    EXPECT_EQ(trace.Count("DieState"), 1);

    // every step is one of its graph's
    const std::set<std::string> allowed(c.edges.begin(), c.edges.end());
    for (std::size_t i = 1; i < trace.labels.size(); ++i) {
        const std::string step = trace.labels[i - 1] + ">" + trace.labels[i];
        if (trace.labels[i] == "DieState") continue;
        EXPECT_TRUE(allowed.count(step)) << "step " << i << ": " << step;
    }
    for (const std::string& threshold : c.once) EXPECT_EQ(trace.Count(threshold), 1) << threshold;
    if (!c.attacks.empty()) {
        EXPECT_TRUE(std::any_of(c.attacks.begin(), c.attacks.end(), [&](const std::string& a) {
            return trace.Count(a) > 0;
        })) << "it attacked";
    }
    if (c.id != 39) {
        EXPECT_LT(Hero().health, before) << "it fought back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Species, LateMonsterFightTest,
    testing::Values(
        FightCase{37,
                  10,
                  8,
                  {"IdleState>ChaseState", "ChaseState>MeleeState", "MeleeState>MoveRandomState",
                   "MoveRandomState>IdleState", "IdleState>ShootBulletState", "ShootBulletState>IdleState",
                   "SpawnObjectAtPositionState>IdleState", "IdleState>SpawnObjectAtPositionState",
                   "ChaseState>SpawnObjectAtPositionState", "MeleeState>SpawnObjectAtPositionState",
                   "MoveRandomState>SpawnObjectAtPositionState", "ShootBulletState>SpawnObjectAtPositionState"},
                  {"SpawnObjectAtPositionState"},
                  {"MeleeState", "ShootBulletState"}},
        FightCase{
            38,
            10,
            21,
            {"IdleState>ChaseWithDurationState", "ChaseWithDurationState>ShootBulletContinuousState",
             "ShootBulletContinuousState>IdleState", "IdleState>SpawnCreepRandomState",
             "SpawnCreepRandomState>IdleState", "IdleState>SpawnObjectState", "SpawnObjectState>IdleState",
             // the thresholds, from wherever it is
             "IdleState>SpawnCreepRandomState", "ChaseWithDurationState>SpawnCreepRandomState",
             "ShootBulletContinuousState>SpawnCreepRandomState", "SpawnObjectState>SpawnCreepRandomState",
             "IdleState>ShootBulletContinuousState", "ChaseWithDurationState>ShootBulletContinuousState",
             "SpawnCreepRandomState>ShootBulletContinuousState", "SpawnObjectState>ShootBulletContinuousState",
             "ShootBulletContinuousState>ShootBulletContinuousState", "SpawnCreepRandomState>SpawnCreepRandomState"},
            {},
            {"ShootBulletContinuousState", "SpawnCreepRandomState", "SpawnObjectState"}},
        FightCase{39, 9, 1, {}, {}, {}},
        FightCase{40,
                  11,
                  20,
                  {"IdleState>JumpState", "JumpState>JumpState", "JumpState>IdleState", "IdleState>ShootBulletState",
                   "ShootBulletState>IdleState", "IdleState>ChaseState", "ChaseState>ShootBulletState",
                   "MoveToPointState>InvincibleState", "IdleState>MoveToPointState", "JumpState>MoveToPointState",
                   "ShootBulletState>MoveToPointState", "ChaseState>MoveToPointState"},
                  {"MoveToPointState", "InvincibleState"},
                  {"JumpState", "ShootBulletState"}},
        FightCase{41,
                  13,
                  18,
                  {"IdleState>ChaseWithDurationState", "ChaseWithDurationState>MeleeState", "MeleeState>IdleState",
                   "SpawnCreepState>IdleState", "SpawnObjectState>IdleState", "IdleState>SpawnCreepState",
                   "ChaseWithDurationState>SpawnCreepState", "MeleeState>SpawnCreepState", "IdleState>SpawnObjectState",
                   "ChaseWithDurationState>SpawnObjectState", "MeleeState>SpawnObjectState",
                   "SpawnCreepState>SpawnObjectState"},
                  {"SpawnCreepState", "SpawnObjectState"},
                  {"MeleeState"}},
        FightCase{24,
                  9,
                  1,
                  {"IdleState>MoveRandomState", "MoveRandomState>ShootBulletState", "ShootBulletState>IdleState",
                   "InvincibleState>IdleState", "IdleState>InvincibleState", "MoveRandomState>InvincibleState",
                   "ShootBulletState>InvincibleState"},
                  {"InvincibleState"},
                  {"ShootBulletState"}},
        FightCase{34,
                  11,
                  11,
                  {"IdleState>MoveRandomState", "MoveRandomState>ShootBulletState", "ShootBulletState>IdleState",
                   "InvincibleState>IdleState", "IdleState>InvincibleState", "MoveRandomState>InvincibleState",
                   "ShootBulletState>InvincibleState"},
                  {"InvincibleState"},
                  {"ShootBulletState"}}),
    Name);

// Each row: a species brought down to fractions of its health in steps; the state each step brings (entered once
// within a frame or two, and, where no other state of the graph shares its class, not again in the 8 s after), and
// how many summons the room then holds.
struct ThresholdStep {
    float fraction;
    const char* enters;  // "" = none
    bool unique;         // no other state of the graph is of its class
    int summons;
};
struct ThresholdCase {
    const char* name;
    int id;
    std::vector<ThresholdStep> steps;
};

class LateMonsterThresholdTest : public LateMonsterTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(LateMonsterThresholdTest, EachThresholdOncePerLife) {
    const ThresholdCase& c = GetParam();
    EnterChapterRoom(10, 10);
    EnemyBase& monster = Spawn(c.id, {0.5f, 0, 1});
    Seconds(0.5f);
    for (const ThresholdStep& step : c.steps) {
        SCOPED_TRACE(testing::Message() << "at " << step.fraction);
        const std::string wanted = step.enters;
        const Trace trace = StrikeAndWatch(monster, step.fraction);
        if (!wanted.empty()) {
            EXPECT_EQ(trace.Count(wanted), 1) << trace.Text();
        }
        Seconds(0.2f);
        EXPECT_EQ(Others(monster), step.summons);
        if (wanted.empty() || !step.unique) continue;
        Trace after;
        Within(8, [&] {
            after.Record(monster);
            return false;
        });
        EXPECT_EQ(after.Count(wanted), after.labels.front() == wanted ? 1 : 0) << after.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, LateMonsterThresholdTest,
    testing::Values(
        ThresholdCase{"KnightCastsBelowHalfOnce",
                      37,
                      {{0.55f, "", true, 0}, {0.49f, "SpawnObjectAtPositionState", true, 0}, {0.3f, "", true, 0}}},
        ThresholdCase{"WitchSummonsSixThenBurstsOnce",
                      38,
                      {{0.45f, "SpawnCreepRandomState", false, 6}, {0.15f, "ShootBulletContinuousState", false, 6}}},
        ThresholdCase{"WarlordSummonsThreeThenRaisesPillars",
                      41,
                      {{0.6f, "SpawnCreepState", true, 3}, {0.4f, "SpawnObjectState", true, 3}, {0.2f, "", true, 3}}},
        ThresholdCase{
            "ShellGunnerHidesAtHalfNotAbove", 24, {{0.51f, "", true, 0}, {0.5f, "InvincibleState", true, 0}}}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.name); });

// Below a fifth at its first check: the six-creep summon first, the long burst in the next frame.
TEST_F(LateMonsterTest, TheWitchBelowAFifthSummonsThenBursts) {
    EnterChapterRoom(10, 10);
    EnemyBase& witch = Spawn(38, {0.5f, 0, 1});
    Seconds(0.3f);
    StrikeTo(witch, 0.1f);
    scene.Frame(frame);
    EXPECT_EQ(Label(Current(witch)), "SpawnCreepRandomState");
    scene.Frame(frame);
    EXPECT_EQ(Label(Current(witch)), "ShootBulletContinuousState");
    EXPECT_EQ(Others(witch), 6);
}

// The leaper's death run: to the summoning point, invincible 5 s casting, then dead; hits in the run leave it at 0;
// the hero dying meanwhile does not stop it.
TEST_F(LateMonsterTest, TheLeaperRunsToThePointCastsAndOnlyThenDies) {
    EnterChapterRoom(11, 20);
    auto& leaper = dynamic_cast<Monster_40&>(Spawn(40, {0.5f, 0, 1}));
    Seconds(0.3f);
    StrikeTo(leaper, 0);
    scene.Frame(frame);
    EXPECT_EQ(Label(Current(leaper)), "MoveToPointState");
    EXPECT_FALSE(leaper.IsDead());
    Hero().isDead = true;
    ASSERT_TRUE(Within(8, [&] { return Label(Current(leaper)) == "InvincibleState"; }));
    const float castFrom = engine::Time::time();
    leaper.TakeDamage(500, HitSource::Bullet, HitType::Normal, &Hero(), false);
    EXPECT_EQ(leaper.health, 0.0f);
    ASSERT_TRUE(Within(8, [&] { return leaper.IsDead(); }));
    EXPECT_NEAR(engine::Time::time() - castFrom, Monster_40::castSeconds + 0.5f, 0.1f);
    EXPECT_TRUE(leaper.isRevived);
    EXPECT_TRUE(Within(3, [&] { return !InRoom(leaper); }));
}

// A monster taken back by its pool and spawned again starts its life anew: its hide, its death run and its spell
// come again.
TEST_F(LateMonsterTest, AMonsterFromThePoolStartsAnew) {
    EnterChapterRoom(1, 1);  // a room whose map holds none of them, so the pool has only the copy of this test
    struct Life {
        int id;
        float strikeTo;
        const char* threshold;
    };
    for (const Life life : {Life{24, 0.4f, "InvincibleState"}, Life{40, 0, "MoveToPointState"},
                            Life{37, 0.4f, "SpawnObjectAtPositionState"}}) {
        SCOPED_TRACE(life.id);
        EnemyBase* previous = nullptr;
        for (int round = 1; round <= 2; ++round) {
            EnemyBase& monster = Spawn(life.id, {0.5f, 0, 1});
            if (previous) {
                EXPECT_EQ(&monster, previous) << "the pool handed the same copy out again";
            }
            previous = &monster;
            Seconds(0.3f);
            const Trace trace = StrikeAndWatch(monster, life.strikeTo);
            EXPECT_EQ(trace.Count(life.threshold), 1) << "life " << round << ": " << trace.Text();
            // the end of this life
            if (auto* leaper = dynamic_cast<Monster_40*>(&monster)) leaper->isRevived = true;
            monster.health = 0;
            ASSERT_TRUE(Within(4, [&] { return !InRoom(monster); }));
            Seconds(0.1f);
        }
    }
}

// The totem never moves or shoots.
TEST_F(LateMonsterTest, TheTotemOnlyStands) {
    EnterChapterRoom(9, 1);
    EnemyBase& totem = Spawn(39, {0.5f, 0, 1});
    const engine::Vector3 at = totem.transform().position();
    Seconds(6);
    EXPECT_EQ(Label(Current(totem)), "IdleState");
    EXPECT_LT(engine::math::Distance(totem.transform().position(), at), 1e-3f);
    EXPECT_EQ(Flying(), 0);
}

// Hidden, the turtle fires one bullet per 1/60 s of game time at any frame rate: 120 over 2 s at 30 and at 60
// frames a second (counted as new bullet lives seen, so bullets that reach the hero count too).
class TurtleFireTest : public LateMonsterTest, public testing::WithParamInterface<int> {};

TEST_P(TurtleFireTest, HiddenItFiresOneBulletPerSixtiethOfASecond) {
    const float step = 1.0f / static_cast<float>(GetParam());
    EnterChapterRoom(11, 11);
    EnemyBase& turtle = Spawn(34, {0.5f, 0, 1});
    Seconds(0.3f);
    StrikeTo(turtle, 0.5f);
    ASSERT_TRUE(Within(1, [&] { return Label(Current(turtle)) == "InvincibleState"; }));
    ShotCounter shots;
    const int frames = static_cast<int>(2.0f / step + 0.5f);
    for (int i = 0; i < frames; ++i) {
        scene.Frame(step);
        shots.Look();
    }
    EXPECT_EQ(Label(Current(turtle)), "InvincibleState") << "still hidden";
    EXPECT_EQ(shots.Count(), 120);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, TurtleFireTest, testing::Values(60, 30));

// The spider lays a web where it stood when its chase ended; dying it scatters its toxic webs 0.5 to 2 from the
// corpse, each growing from nothing to full size in a quarter of a second, even when the body goes back to its pool
// at once; with no toxic web (or none to scatter) it leaves none.
TEST_F(LateMonsterTest, TheSpiderLaysWebsWhereItStopsAndScattersToxicWebsAsItDies) {
    EnterChapterRoom(9, 5);
    auto& spider = dynamic_cast<Monster_23&>(Spawn(23, {0.5f, 0, 1}));
    ASSERT_TRUE(Within(6, [&] { return Label(Current(spider)) == "SpawnObjectState"; }));
    const engine::Vector3 stopped = spider.transform().position();
    std::vector<engine::GameObject*> webs = Placed("Web");
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_LT(engine::math::Distance(webs.front()->transform().position(), stopped), 0.05f) << "where it stopped";

    const engine::Vector3 corpse = spider.transform().position();
    const std::vector<engine::GameObject*> earlier = Placed("WebToxic");  // the map's spiders' own
    spider.health = 0;
    scene.Frame(frame);
    ObjectPool::Despawn(spider.gameObject());  // the body parked at once
    std::vector<engine::GameObject*> toxic;
    for (engine::GameObject* web : Placed("WebToxic")) {
        if (std::find(earlier.begin(), earlier.end(), web) == earlier.end()) toxic.push_back(web);
    }
    ASSERT_EQ(static_cast<int>(toxic.size()), spider.numberOfWebSpawnWhenDie);
    for (engine::GameObject* web : toxic) {
        const float away = engine::math::Distance(web->transform().position(), corpse);
        EXPECT_GE(away, 0.5f - 1e-3f);
        EXPECT_LE(away, 2 + 1e-3f);
        EXPECT_LT(web->transform().localScale().x, 1.0f) << "growing";
    }
    Seconds(0.3f);
    for (engine::GameObject* web : toxic) EXPECT_FLOAT_EQ(web->transform().localScale().x, 1.0f) << "full size";
}

TEST_F(LateMonsterTest, ASpiderWithoutToxicWebsDiesWithoutThem) {
    EnterChapterRoom(9, 5);
    for (const bool noTemplate : {true, false}) {
        auto& spider = dynamic_cast<Monster_23&>(Spawn(23, {0.5f, 0, 1}));
        if (noTemplate) {
            spider.toxicWebTemplate = engine::TemplateRef();
        } else {
            spider.numberOfWebSpawnWhenDie = 0;
        }
        const std::size_t before = Placed("WebToxic").size();
        spider.health = 0;
        Seconds(0.1f);
        EXPECT_TRUE(spider.IsDead());
        EXPECT_EQ(Placed("WebToxic").size(), before);
        ASSERT_TRUE(Within(3, [&] { return !InRoom(spider); }));
    }
}

}  // namespace
