// The hero's projectiles in flight: the pierce and ricochet damage sequences, rebounds, the flight back, execute
// and headshot, the trigger of the shooter's on-hit abilities by the carrying projectile, the thaw of a frozen
// monster, and the secondary projectile of the holy touch.

#include "combat/PlayerBullet.h"

#include "HeroTestSupport.h"
#include "combat/SecondBullet.h"
#include "combat/abilities/ElementAbilities.h"
#include "core/ConfigAbility.h"

#include <memory>
#include <vector>

namespace {

using combat_test::HeroTest;
using combat_test::TestEntity;
using combat_test::TestHero;

// Shared set-up for the flight tests: two test projectiles, a shooter kept out of the way,
// monsters that record their hits, and Fire to launch a shot. The tests set stats, call
// Recalculate, fire, let time run, then compare the recorded damage.
class PlayerBulletTest : public HeroTest {
protected:
    PlayerBulletTest() {
        playerShot = &combat_test::ShippedWith(
            "BulletPrefab/HeroBullet_Default", "BulletPrefab/TestPlayerShot",
            nlohmann::json::array({{{"type", "PlayerBullet"}, {"speed", 12}, {"root", "Model"}, {"trail", ""}}}));
        smallShot = &combat_test::ShippedWith("BulletPrefab/Bullet_Small", "BulletPrefab/TestSmallShot",
                                              nlohmann::json::array({{{"type", "SecondBullet"},
                                                                      {"speed", 10},
                                                                      {"root", "Model"},
                                                                      {"trail", ""},
                                                                      {"layerMask", {"Enemy", "Obstacle", "Wall"}}}}));
    }

    // The shooter stands aside, out of every flight; with damage 100 and no critical hit.
    TestHero& Shooter() {
        // Each call makes a new hero. Tests that change stats afterwards call Recalculate before
        // they fire.
        TestHero& hero = Hero({-8, 0, -8});
        hero.isMoving = true;  // its own volleys stay out of the count
        hero.stats.damageBullet.baseValue = 100;
        return hero;
    }

    // A monster of the room with a body the sweep meets, not aimed at by the hero.
    TestEntity& Foe(engine::Vector3 at) {
        // 10000 health outlasts the shots of around 100, so a victim stays in place and its hit
        // list is complete.
        TestEntity& monster = Entity("Monster", at, 10000);
        auto& body = monster.gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetHeight(1.2f);
        body.SetCenter({0, 0.6f, 0});
        monster.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        // Tests that go through several set-ups clear this list between them, so that monsters of
        // an earlier round no longer count as being in the room.
        monsters.emplace_back(&monster.gameObject());
        return monster;
    }

    // Spawning places and turns the pooled object, and Init then gives it its shooter. With
    // carrying false it acts as one of a volley's further projectiles, which brings no on-hit
    // effects.
    PlayerBullet& Fire(EntityBase& shooter, engine::Vector3 from, engine::Vector3 dir, bool carrying = true) {
        engine::GameObject& object = ObjectPool::Spawn(*playerShot, from, engine::math::LookRotation(dir), "Bullets");
        auto* bullet = object.GetComponent<PlayerBullet>();
        bullet->Init(shooter, 0, false, carrying);
        return *bullet;
    }

    // Keeps the order of arrival. Comparing the whole list also catches a second hit on the same
    // monster, which a check of the last damage would miss.
    static std::vector<int> Damages(const TestEntity& monster) {
        std::vector<int> amounts;
        for (const auto& hit : monster.hits) amounts.push_back(hit.damage);
        return amounts;
    }

    const engine::GameObject* playerShot = nullptr;
    const engine::GameObject* smallShot = nullptr;
};

// The expected values fit 100 times the square of the remaining share: 0.67 squared gives 44.9, so
// 45, and 0.34 squared gives 11.6, so 12. At the fourth victim the share is down to 0.01, and from
// there the floor of 1 damage holds.
TEST_F(PlayerBulletTest, PiercingLosesAThirdMoreAtEachVictimDownToTheFloor) {
    TestHero& hero = Shooter();
    hero.stats.piercingShot.baseValue = 1;
    hero.stats.bulletEjectDmgReducePercent.baseValue = -33;
    hero.Recalculate();
    std::vector<TestEntity*> line;
    // The monsters stand 2 apart, the last at z = 10; at speed 12 the shot covers 18 units in the
    // 1.5 s allowed, enough to pass them all.
    for (int i = 1; i <= 5; ++i) line.push_back(&Foe({0, 0, 2.0f * static_cast<float>(i)}));
    Fire(hero, {0, 0.5f, 0}, {0, 0, 1});
    Seconds(1.5f);
    const int expected[] = {100, 45, 12, 1, 1};
    for (std::size_t i = 0; i < line.size(); ++i) EXPECT_EQ(Damages(*line[i]), std::vector<int>{expected[i]}) << i;
}

TEST_F(PlayerBulletTest, RicochetJumpsUpToItsCountThenStopsWhereTheLastJumpEnds) {
    TestHero& hero = Shooter();
    hero.stats.ricochet.baseValue = 1;
    hero.stats.ricochetDmgReducePercent.baseValue = -33;
    // With a count of 3 the shot lands three hits, the first one included, so the fourth monster
    // stays untouched although it is as close to the third as the others are to each other.
    hero.abilityStats.ricochetTime = 3;
    hero.Recalculate();
    TestEntity& first = Foe({0, 0, 3});
    TestEntity& second = Foe({3, 0, 3});
    TestEntity& third = Foe({3, 0, 6});
    TestEntity& fourth = Foe({6, 0, 6});
    PlayerBullet& shot = Fire(hero, {0, 0.5f, 0}, {0, 0, 1});
    Seconds(2);
    EXPECT_EQ(Damages(first), std::vector<int>{100});
    // Each hit takes off 33 points of the original 100: 67, then 34. A loss compounded on the
    // previous hit would give 45 for the third.
    EXPECT_EQ(Damages(second), std::vector<int>{67});
    EXPECT_EQ(Damages(third), std::vector<int>{34});
    EXPECT_TRUE(fourth.hits.empty());
    EXPECT_FALSE(shot.gameObject().activeSelf());

    // alone: one hit and back to the pool
    TestEntity& alone = Foe({-20, 0, 3});
    PlayerBullet& lone = Fire(hero, {-20, 0.5f, 0}, {0, 0, 1});
    Seconds(1);
    EXPECT_EQ(Damages(alone), std::vector<int>{100});
    EXPECT_FALSE(lone.gameObject().activeSelf());
}

TEST_F(PlayerBulletTest, ReboundsKeepFullDamageOnceAndLoseHalfFromTheSecondOn) {
    // Each pass builds its own hero, walls and monster, because the damage after the first rebound
    // and after the second need separate shots.
    for (const int bounces : {1, 2}) {
        SCOPED_TRACE(bounces);
        TestHero& hero = Shooter();
        hero.stats.bouncyWall.baseValue = 1;
        hero.stats.reboundHitDmgReducePercent.baseValue = -50;
        hero.abilityStats.bounceTime = bounces;
        hero.Recalculate();
        // Corridor centres at x = 10 and 20 with walls 6 wide cover 7 to 13 and 17 to 23, so the
        // walls left from the first pass don't touch the second.
        const float x = 10.0f * static_cast<float>(bounces);  // a corridor of its own
        Wall("Far", {x, 0.5f, 6}, {6, 2, 1});
        Wall("Near", {x, 0.5f, -6}, {6, 2, 1});
        PlayerBullet& shot = Fire(hero, {x, 0.5f, 0}, {0, 0, 1});
        TestEntity* monster = nullptr;
        for (int frame = 0; frame < 240 && !monster; ++frame) {
            Frames(1);
            // A shot parked before its last rebound leaves monster null, and the assertion after
            // the loop then reports it.
            if (!shot.gameObject().activeSelf()) break;
            // The monster appears only after the last rebound, so no earlier leg can hit it. It is
            // put between the middle and the wall just struck: at 2.5 after the far wall, at -2.5
            // after the near one, in the way of the shot coming back.
            if (shot.bounceCount == bounces) monster = &Foe({x, 0, shot.transform().position().z > 0 ? 2.5f : -2.5f});
        }
        // a monster met after the last rebound: full damage after one, half after the second
        ASSERT_NE(monster, nullptr);
        Seconds(1);
        EXPECT_EQ(Damages(*monster), std::vector<int>{bounces == 1 ? 100 : 50});
        EXPECT_FALSE(shot.gameObject().activeSelf());
        // Clears pooled objects and the monster list, so the second pass starts without anything
        // left over from the first.
        ObjectPool::DestroyAll();
        monsters.clear();
    }
}

TEST_F(PlayerBulletTest, AReturningProjectileDealsItsReturnShareOnTheWayBack) {
    TestHero& hero = Shooter();
    // Moved from its corner onto the line of fire, one unit behind the muzzle, so the flight back
    // runs along the same axis and through the monster's place.
    hero.transform().SetPosition({0, 0, -4});
    hero.stats.returnBullet.baseValue = 1;
    hero.stats.weaponReturnDamage.baseValue = 25;
    hero.Recalculate();
    Wall("Far", {0, 0.5f, 6}, {6, 2, 1});
    PlayerBullet& shot = Fire(hero, {0, 0.5f, -3}, {0, 0, 1});
    TestEntity* monster = nullptr;
    for (int frame = 0; frame < 240 && !monster; ++frame) {
        Frames(1);
        // Created only once the shot has turned, so the single hit can't come from the way out.
        // The result of 25 is the return share of the 100 damage.
        if (shot.isReturning) monster = &Foe({0, 0, 1});
    }
    ASSERT_NE(monster, nullptr);
    Seconds(2);
    EXPECT_EQ(Damages(*monster), std::vector<int>{25});
    EXPECT_FALSE(shot.gameObject().activeSelf()) << "back at its shooter";
}

TEST_F(PlayerBulletTest, ExecuteAndHeadshotKillOnlyRegularMonstersHitByTheCarryingProjectile) {
    TestHero& hero = Shooter();
    const struct {
        const char* what;
        bool execute;
        float healthPercent;
        UnitType kind;
        bool carrying;
        bool kills;
    } cases[] = {
        {"execute at the threshold", true, 30, UnitType::Creep, true, true},
        {"execute above it", true, 31, UnitType::Creep, true, false},
        {"execute of a boss", true, 10, UnitType::Boss, true, false},
        {"execute of a mini-boss", true, 10, UnitType::MiniBoss, true, false},
        {"execute by a second projectile", true, 10, UnitType::Creep, false, false},
        {"headshot", false, 100, UnitType::Creep, true, true},
        {"headshot of a boss", false, 100, UnitType::Boss, true, false},
        {"headshot by a second projectile", false, 100, UnitType::Creep, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only one of the two effects is switched on per case, since both are recognised below by
        // the same hit type.
        hero.stats.killMonsterLessHp.baseValue = c.execute ? 1 : 0;
        hero.stats.killMonsterLessHpPercent.baseValue = 30;
        hero.stats.headshot.baseValue = c.execute ? 0 : 1;
        hero.Recalculate();
        TestEntity& victim = Foe({20, 0, 20});
        victim.unitType = c.kind;
        int kills = 0;
        // Both effects are a matter of chance, so each case is tried 100 times, with hits and
        // health put back each time.
        for (int trial = 0; trial < 100; ++trial) {
            victim.hits.clear();
            // A percentage of 1000: 30 gives 300 and may be executed, 31 gives 310 and may not, so
            // the threshold itself is included.
            victim.health = 1000 * c.healthPercent / 100;
            victim.stats.hp.baseValue = 1000;
            // The collision handler is called directly and no frame runs in this loop, so the
            // outcome depends on the hit rules alone and not on the flight.
            Fire(hero, {20, 0.5f, 18}, {0, 0, 1}, c.carrying).OnEntityCollision(victim);
            // The list was emptied for this trial, so its last entry belongs to this shot; an
            // empty list counts as no kill.
            kills += !victim.hits.empty() && victim.hits.back().type == HitType::Headshot ? 1 : 0;
        }
        if (c.kills) {
            // Wide limits for a random count: 31 to 69 of 100 pass for execute, 4 to 24 for
            // headshot. Where no kill is allowed, one in 100 trials already fails.
            EXPECT_GT(kills, c.execute ? 30 : 3);
            EXPECT_LT(kills, c.execute ? 70 : 25);
        } else {
            EXPECT_EQ(kills, 0);
        }
        ObjectPool::DestroyAll();
        monsters.clear();
    }
}

// An on-hit ability of the test's own that counts its triggers.
struct CountingTrigger : Config::AbilityBase {
    int triggers = 0;
    void Trigger(EntityBase& /*target*/) override { ++triggers; }
};

TEST_F(PlayerBulletTest, TheCarryingProjectileTriggersTheShootersAbilitiesOncePerVictim) {
    TestHero& hero = Shooter();
    // Piercing lets one shot reach both monsters; without it the first would stop the projectile
    // and the count per victim couldn't be shown.
    hero.stats.piercingShot.baseValue = 1;
    hero.Recalculate();
    auto first = std::make_shared<CountingTrigger>();
    // The id is also the number of the marker that a triggered ability leaves on its victim, as
    // the HasMarker checks below read it.
    first->id = 70;
    first->stack = 1;
    auto second = std::make_shared<CountingTrigger>();
    second->id = 71;
    second->stack = 1;
    hero.InstallAbility(first);
    hero.InstallAbility(second);
    TestEntity& a = Foe({0, 0, 2});
    TestEntity& b = Foe({0, 0, 4});

    Fire(hero, {0, 0.5f, 0}, {0, 0, 1}, false);  // a second projectile of a volley carries nothing
    Seconds(1);
    EXPECT_EQ(first->triggers, 0);
    Fire(hero, {0, 0.5f, 0}, {0, 0, 1});
    Seconds(1);
    // One shot through two monsters gives two triggers for each ability, so installing a second
    // ability doesn't use up the first one's turn.
    EXPECT_EQ(first->triggers, 2);
    EXPECT_EQ(second->triggers, 2);
    EXPECT_TRUE(a.HasMarker(70) && a.HasMarker(71) && b.HasMarker(70));
    Fire(hero, {0, 0.5f, 0}, {0, 0, 1});  // the markers stay: nothing triggers again
    Seconds(1);
    EXPECT_EQ(first->triggers, 2);
    // All three shots hit the first monster, so the markers hold back only the triggers and not
    // the damage.
    EXPECT_EQ(Damages(a).size(), 3u);
}

TEST_F(PlayerBulletTest, AnyHeroProjectileThawsAFrozenMonster) {
    TestHero& hero = Shooter();
    TestEntity& monster = Foe({0, 0, 3});
    // The coroutine runs up to its first wait inside StartCoroutine, so the monster is already
    // frozen on the next line without a frame passing.
    hero.StartCoroutine(ElementAbilities::Freeze(&hero, &monster, 5));
    ASSERT_TRUE(monster.isFreezing);
    // Fired as a non-carrying projectile, to show that the thaw doesn't depend on the on-hit
    // abilities.
    Fire(hero, {0, 0.5f, 0}, {0, 0, 1}, false);
    Seconds(0.5f);
    EXPECT_FALSE(monster.isFreezing);
}

TEST_F(PlayerBulletTest, TheSecondaryProjectilePassesItsOriginAndHitsTheNextOnce) {
    TestHero& hero = Shooter();
    // The origin stands right where the projectile starts, so the shot has to leave it out by
    // identity; distance alone wouldn't spare it.
    TestEntity& origin = Foe({0, 0, 0});
    TestEntity& next = Foe({0, 0, 3});
    TestEntity& behind = Foe({0, 0, 5});
    engine::GameObject& object =
        ObjectPool::Spawn(*smallShot, {0, 0.5f, 0}, engine::math::LookRotation({0, 0, 1}), "Bullets");
    auto* shot = object.GetComponent<SecondBullet>();
    ASSERT_NE(shot, nullptr);
    // The -40 is a change in percent: 100 damage becomes 60.
    shot->Init(hero, origin, -40, false);
    Seconds(1);
    EXPECT_TRUE(origin.hits.empty());
    EXPECT_EQ(Damages(next), std::vector<int>{60});
    // The monster behind stays unhit, which shows that the projectile is spent on its first victim
    // and doesn't pierce.
    EXPECT_TRUE(behind.hits.empty());
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
