// Every boss in its chapter's boss hall against a scripted hero: the boss bar takes the experience bar's place and
// is full; the boss runs its graph's attacks in the order its table gives; the hero then shoots it down, the bar
// follows its health to empty and the boss leaves the room. A picture of each fight goes to
// test-output/enemies/bosses/boss_<id>.png. Then the frame's own rules: a boss that comes back from the pool starts
// its pattern anew, the random fans keep their range.
#include "BossHallTest.h"
#include "enemies/monsters/Monster_8.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

struct BossCase {
    int id;
    int chapter;                          // whose boss hall holds it
    std::size_t count;                    // attacks to watch
    const char* order;                    // what they must read as, names followed by a blank (a regex)
    std::vector<std::string> notAttacks;  // its rests and walks
    float seconds;                        // of game time for those attacks
};

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

std::string Name(const testing::TestParamInfo<BossCase>& info) { return "Monster" + std::to_string(info.param.id); }

class BossFightTest : public BossHallTest, public testing::WithParamInterface<BossCase> {};

TEST_P(BossFightTest, RunsItsAttacksInOrderDrivesTheBossBarAndDies) {
    const BossCase& c = GetParam();
    Boss* found = EnterBossHall(c.chapter);
    ASSERT_NE(found, nullptr) << "chapter " << c.chapter << "'s boss hall brings a boss";
    Boss& boss = *found;
    EXPECT_EQ(boss.gameObject().name.substr(0, std::to_string(c.id).size()), std::to_string(c.id));
    EXPECT_TRUE(boss.isBoss);
    EXPECT_FALSE(boss.sliderBase) << "no floating bar over a boss";
    EXPECT_TRUE(BossBarShown()) << "the boss bar in place of the experience bar";
    EXPECT_FLOAT_EQ(BossBarFill(), 1.0f);
    EXPECT_EQ(Hud()->labelBossName->key, "boss_name_" + std::to_string(c.id)) << "its name across the bar";

    // its pattern
    const bool attacked = Watch(boss, c.seconds, [&] { return Attacks(c.notAttacks).size() >= c.count; });
    std::vector<std::string> attacks = Attacks(c.notAttacks);
    attacks.resize(std::min(attacks.size(), c.count));
    EXPECT_TRUE(attacked) << "within " << c.seconds << " s";
    EXPECT_TRUE(std::regex_match(Joined(attacks), std::regex(c.order))) << Joined(attacks);
    WritePicture("boss_" + std::to_string(c.id), boss);

    // shot down by the hero, the bar following its health
    Hero().stats.damageBullet.baseValue = std::max(60.0f, boss.health / 8);
    float nextShot = 0;
    float lastFill = BossBarFill();
    bool fell = true;
    const bool dead = Within(40, [&] {
        if (engine::Time::time() >= nextShot && !boss.IsDead()) {
            Fire(boss);
            nextShot = engine::Time::time() + 0.3f;
        }
        fell = fell && BossBarFill() <= lastFill + 1e-6f;
        lastFill = BossBarFill();
        return boss.IsDead();
    });
    ASSERT_TRUE(dead) << "still " << boss.health << " health";
    EXPECT_TRUE(fell) << "the bar never rises while the boss is shot";
    EXPECT_FLOAT_EQ(BossBarFill(), 0.0f);
    EXPECT_TRUE(Within(3, [&] { return !InRoom(boss); })) << "the run takes the boss away after its death";
}

// (Monster_17's half-health spray is the threshold test's.)
const std::vector<std::string> restAndWalk{"idle", "move"};
INSTANTIATE_TEST_SUITE_P(
    Bosses, BossFightTest,
    testing::Values(BossCase{8, 2, 3, "phase1 phase2 phase1 ", restAndWalk, 30},
                    // the cross may come straight from the rest, but the ring only after a cross
                    BossCase{9, 3, 4, "phase1 (phase1 |phase2 phase1 )*(phase2 )?", restAndWalk, 40},
                    BossCase{18, 4, 3, "phase1 phase2 phase1 ", restAndWalk, 30},
                    BossCase{19, 6, 5, "(phase1 |phase2 |phase3 )+", restAndWalk, 40},
                    BossCase{17, 7, 3, "phase1 phase2 phase1 ", restAndWalk, 30},
                    BossCase{27, 9, 3, "(shoot |shoot2 )+", restAndWalk, 30}, BossCase{7, 1, 1, "bounce ", {"idle"}, 5},
                    BossCase{10, 5, 4, "phase1 phase2 phase1 phase2 ", restAndWalk, 40},
                    BossCase{11, 8, 6, "phase1_1 phase1_2 phase2_1 phase2_2 phase3 phase1_1 ", restAndWalk, 50},
                    BossCase{28, 10, 3, "spawnCreep (spawnCreep |spawnWeb )*", restAndWalk, 30},
                    BossCase{21, 11, 5, "phase1 phase2_1 phase2_2 phase3 phase1 ", restAndWalk, 50}),
    Name);

// Hit from above half its health to half, the captain runs to the middle of the hall, whatever it was doing, and
// sprays its 60 bullets there; only once a life: the next hits change nothing, and below 1 it dies as any boss.
TEST_F(BossHallTest, TheCaptainSpraysOnceAtHalfHealth) {
    Boss* found = EnterBossHall(7);
    ASSERT_NE(found, nullptr);
    Boss& boss = *found;
    ASSERT_TRUE(Watch(boss, 15, [&] { return boss.CurrentStateName() == "phase1"; }));
    boss.TakeDamage(static_cast<int>(boss.health - boss.stats.hp.baseValue / 2), HitSource::Bullet, HitType::Normal,
                    &Hero(), true);
    Seconds(0.05f);
    EXPECT_EQ(boss.CurrentStateName(), "move2") << "from the middle of a volley";
    ASSERT_TRUE(Watch(boss, 8, [&] { return boss.CurrentStateName() == "phase3"; }));
    EXPECT_LT(engine::math::Distance(boss.transform().position(), engine::Vector3(0.0f)), 0.8f);
    const float sprayStart = engine::Time::time();
    ASSERT_TRUE(Watch(boss, 15, [&] { return boss.CurrentStateName() != "phase3"; }));
    EXPECT_GT(engine::Time::time() - sprayStart, 11.0f) << "60 bullets, one every 200 ms";

    boss.TakeDamage(10, HitSource::Bullet, HitType::Normal, &Hero(), true);
    Seconds(2);
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "move2"), 1) << "once a life";
    boss.TakeDamage(static_cast<int>(boss.health) + 1, HitSource::Bullet, HitType::Normal, &Hero(), true);
    EXPECT_TRUE(Within(1, [&] { return boss.IsDead(); }));
}

// A hit from above half straight below 1 kills the captain: its death comes before the half-health run.
TEST_F(BossHallTest, TheCaptainHitBelowOneFromAboveHalfDies) {
    Boss* found = EnterBossHall(7);
    ASSERT_NE(found, nullptr);
    found->TakeDamage(static_cast<int>(found->health) + 5, HitSource::Bullet, HitType::Normal, &Hero(), true);
    Watch(*found, 0.1f, [] { return false; });
    EXPECT_TRUE(found->IsDead());
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "move2"), 0);
}

// Killed after its first volley and brought back from the pool, a boss starts its pattern from the beginning.
TEST_F(BossHallTest, AReusedBossStartsItsPatternAnew) {
    Boss* first = EnterBossHall(2);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Watch(*first, 15, [&] { return Attacks({"idle", "move"}).size() >= 1; }));
    Seconds(1);  // the volley done, its flag set
    engine::GameObject& object = first->gameObject();
    first->health = 0;
    ASSERT_TRUE(Within(3, [&] { return !InRoom(*first); }));
    ASSERT_TRUE(Within(5, [] { return !BossBarShown(); })) << "the cleared room brings the experience bar back";

    EnemyBase& again = Spawn(8, {0, 0, 3});
    ASSERT_EQ(&again.gameObject(), &object) << "the pool gives the same boss back";
    entered.clear();
    ASSERT_TRUE(Watch(static_cast<Boss&>(again), 15, [&] { return Attacks({"idle", "move"}).size() >= 1; }));
    EXPECT_EQ(Attacks({"idle", "move"}).front(), "phase1");
    EXPECT_TRUE(BossBarShown());
    EXPECT_FLOAT_EQ(BossBarFill(), 1.0f) << "the new life fills the bar";
}

// The random fans: 90 first, the rest within [low - 5, high + 5), whole degrees, as long as asked.
TEST(BossRandomAngle, FansStartStraightAheadAndKeepTheirRange) {
    engine::Random::InitState(7);
    struct Range {
        int length, low, high;
    };
    for (const Range r : {Range{15, 60, 120}, Range{19, 0, 180}, Range{24, 0, 360}, Range{1, 50, 150}}) {
        const std::vector<int> fan = Boss::RandomAngle(r.length, r.low, r.high);
        ASSERT_EQ(static_cast<int>(fan.size()), r.length);
        EXPECT_EQ(fan.front(), 90);
        for (std::size_t i = 1; i < fan.size(); ++i) {
            EXPECT_GE(fan[i], r.low - 5);
            EXPECT_LT(fan[i], r.high + 5);
        }
    }
    EXPECT_TRUE(Boss::RandomAngle(0, 0, 10).empty());
}

}  // namespace
