/*
 * Fires pooled test projectiles from a hero at monsters and walls, and checks what a flight does
 * from Init to its return to the pool. The fixture builds the templates, the hooks and the hero;
 * Monster() and Wall() place targets, and Fire() spawns a shot and initialises it. Some tests then
 * run frames so that the shot sweeps its path, others call one step such as DealDamage, Knockback
 * or Ricochet directly. Stats must be set before Fire(), because Init copies them into the
 * projectile.
 */
#include "combat/BulletBase.h"

#include "CombatTestSupport.h"
#include "combat/CameraController.h"
#include "combat/WeaponControl.h"
#include "core/GameMaster.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::Hit;
using combat_test::TestBullet;
using combat_test::TestEntity;

// A hero at the origin facing +z that fires test shots (the shipped default shot with the test projectile on it)
// at monsters in front of it, and walls tagged "Obstacle".
class BulletBaseTest : public CombatTest {
protected:
    BulletBaseTest() {
        // Starts from an empty template store, so nothing that an earlier test registered can be
        // picked up.
        engine::Templates::Clear();
        // Speed 12 is 0.2 units in a frame of 1/60 s. The frame counts in the tests below follow
        // from it: 20 frames carry a shot 4 units.
        shot = &combat_test::ShippedWith(
            "BulletPrefab/HeroBullet_Default", "BulletPrefab/TestShot",
            nlohmann::json::array({{{"type", "TestBullet"}, {"root", "Model"}, {"trail", ""}, {"speed", 12}}}));
        spark = &engine::Templates::Add("ParticlePrefab/TestSpark", nlohmann::json::parse(R"({"name": "TestSpark"})"));
        chip = &engine::Templates::Add("ParticlePrefab/TestChip", nlohmann::json::parse(R"({"name": "TestChip"})"));
        // The hooks hand out this fixture's own templates and monster list, so a test can tell by
        // address which effect was spawned.
        CombatHooks::hitParticle = [this] { return spark; };
        CombatHooks::hitElement = [this] { return chip; };
        CombatHooks::listMonster = [this] { return std::span<const engine::LifeRef<engine::GameObject>>(monsters); };

        hero = &Entity("Hero", {0, 0, 0}, 1000, "Player");
        hero->targetLayerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy"});
        hero->obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        // A base of 100 lets the percentages in the tests be read straight off the damage.
        hero->stats.damageBullet.baseValue = 100;
        hero->bulletTemplate = shot;
    }
    ~BulletBaseTest() override {
        // The pooled copies go before the templates they were spawned from, since a pool is looked
        // up by its template.
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    // A capsule of radius 0.4 on a kinematic body, so hits do not shove it about and a change of
    // position comes from the code under test. It also joins the list that the monster hook hands
    // out.
    TestEntity& Monster(engine::Vector3 at, float health = 1000) {
        TestEntity& monster = Entity("Monster", at, health);
        auto& body = monster.gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetHeight(1.2f);
        monster.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        monsters.emplace_back(&monster.gameObject());
        return monster;
    }

    engine::GameObject& Wall(engine::Vector3 at, engine::Vector3 size, const char* layer = "Wall") {
        engine::GameObject& wall = scene.CreateGameObject("Wall");
        wall.SetTag("Obstacle");
        // Both layers used here, "Wall" and "Obstacle", are in the hero's obstacle mask. The tag
        // is the same for either.
        wall.SetLayer(engine::Layers::NameToLayer(layer));
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>().SetSize(size);
        return wall;
    }

    // One projectile from (x, 0.5, z) toward the yaw (0 = +z), initialised by the hero.
    TestBullet& Fire(engine::Vector3 from, float yaw = 0, bool canCrit = false, bool carrying = false,
                     int modifier = 0) {
        engine::GameObject& object =
            ObjectPool::Spawn(*shot, from, engine::math::Euler(0, yaw, 0), std::string("Bullets"));
        TestBullet& bullet = *object.GetComponent<TestBullet>();
        // A pooled copy may still hold the state of an earlier flight, so Init has to run after
        // each spawn. It also reads the hero, who must still exist.
        bullet.Init(*hero, modifier, canCrit, carrying);
        return bullet;
    }

    // A finished projectile is switched off and kept by the pool, not destroyed, so a test may
    // still read its fields afterwards.
    [[nodiscard]] static bool Parked(const BulletBase& bullet) { return !bullet.gameObject().activeSelf(); }
    const engine::GameObject* shot = nullptr;
    const engine::GameObject* spark = nullptr;
    const engine::GameObject* chip = nullptr;
    TestEntity* hero = nullptr;
    // Tests that destroy a monster and go on to another case clear this list as well, so that no
    // stale entry is left in it.
    std::vector<engine::LifeRef<engine::GameObject>> monsters;
};

TEST_F(BulletBaseTest, TheNearestThingOnTheSweepIsStruckSoWallsShieldWhatIsBehind) {
    struct Case {
        const char* what;
        float wallZ;  // 0: no wall
        bool monsterHit;
    };
    const Case cases[] = {{"open line", 0, true}, {"wall in front", 2.0f, false}, {"wall behind", 4.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEntity& monster = Monster({0, 0, 3});
        engine::GameObject* wall = c.wallZ > 0 ? &Wall({0, 0.5f, c.wallZ}, {4, 1, 0.2f}) : nullptr;
        // fast enough that one frame's sweep covers the wall and the monster together
        TestBullet& bullet = Fire({0, 0.5f, 1.0f});
        // 300 units a second are 5 units a frame, so the first sweep runs from z = 1 to 6 and
        // covers the monster at 3 and a wall at either 2 or 4.
        bullet.speed = 300;
        Frames();
        EXPECT_EQ(!monster.hits.empty(), c.monsterHit);
        // One of the two is struck, never both: the shot ends at the first thing it meets.
        EXPECT_EQ(bullet.obstacleHits, c.monsterHit ? 0 : 1);
        EXPECT_TRUE(Parked(bullet));
        scene.DestroyImmediate(monster.gameObject());
        if (wall) scene.DestroyImmediate(*wall);
        monsters.clear();
    }
}

TEST_F(BulletBaseTest, AHitSpawnsItsEffectAndSoundButASweepStartingInsideSpawnsNone) {
    TestEntity& monster = Monster({0, 0, 2});
    Fire({0, 0.5f, 0});
    Frames(20);
    ASSERT_EQ(monster.hits.size(), 1u);
    EXPECT_EQ(CountSound("sfx_12"), 1);
    ASSERT_NE(ObjectPool::FindPool(*spark), nullptr);
    const engine::Transform* sparks = ObjectPool::FindGroup("Particles");
    ASSERT_NE(sparks, nullptr);
    ASSERT_EQ(sparks->childCount(), 1);
    // The spark appears at the height of the shot, 0.5, not at the monster's origin on the ground.
    EXPECT_NEAR(sparks->GetChild(0)->position().y, 0.5f, 1e-4f);

    // a shot fired from inside a rock meets it at once: no chip flies, but the obstacle is reported
    Wall({5, 0.5f, 0}, {1, 1, 1}, "Obstacle");
    TestBullet& inside = Fire({5, 0.5f, 0});
    Frames();
    EXPECT_EQ(inside.obstacleHits, 1);
    // A pool comes into being with its first spawn, so a missing pool shows that no chip was ever
    // spawned.
    EXPECT_EQ(ObjectPool::FindPool(*chip), nullptr);
    EXPECT_TRUE(Parked(inside));
}

TEST_F(BulletBaseTest, APiercingShotDealsLessToEachNextVictim) {
    hero->abilityStats.piercingShot = 1;
    hero->stats.bulletEjectDmgReducePercent.baseValue = -33;
    std::vector<TestEntity*> row;
    // The shot covers 16 units in the 80 frames below, enough to pass the last monster at z = 10.
    for (float z : {2.0f, 4.0f, 6.0f, 8.0f, 10.0f}) row.push_back(&Monster({0, 0, z}));
    TestBullet& bullet = Fire({0, 0.5f, 0});
    Frames(80);
    // The reduction grows by 33 per victim and stops at 90, and it is applied twice. Second
    // victim: 100 - 33 = 67, then 67 - 22 = 45. Third, at 66: 34, then 34 - 22 = 12. Fourth, at 90
    // instead of 99: 10, then 10 - 9 = 1, and the fifth gets the same.
    const int expected[] = {100, 45, 12, 1, 1};
    for (std::size_t i = 0; i < row.size(); ++i) {
        ASSERT_EQ(row[i]->hits.size(), 1u) << "victim " << i;
        EXPECT_EQ(row[i]->hits[0].damage, expected[i]) << "victim " << i;
    }
    EXPECT_EQ(bullet.damageReduce, -90);
}

TEST_F(BulletBaseTest, FinalDamageAppliesTheModifierThenEachChangeTruncating) {
    struct Case {
        int damage, modifier, ricochet, pierce, rebound, expected;
    };
    // Each percentage is taken from the running value and its change cut to a whole number before
    // the next one. With -33 twice, 100 becomes 67, and 22.11 is cut to 22, which leaves 45.
    // Adding the two percentages first would give 34.
    const Case cases[] = {
        {100, -25, 0, 0, 0, 75},   {100, -25, -30, 0, 0, 53},  // 75 - 22
        {100, 0, -33, 0, 0, 67},   {100, 0, -66, 0, 0, 34},    // a ricochet chain: 100, 67, 34
        {100, 0, -33, -33, 0, 45}, {100, 0, -66, -66, 0, 12},  // a pierce chain: 100, 45, 12
        {100, 0, -90, -90, 0, 1},  {100, -37, 0, 0, 0, 63},    // a third of a fan of three
        {100, -47, 0, 0, -20, 43}, {7, 0, 0, 0, 50, 10},       // 53 - 10; 7 + 3
    };
    // One projectile serves all the cases, since no frame runs and both fields that matter are set
    // anew for each.
    TestBullet& bullet = Fire({0, 0.5f, 0});
    for (const Case& c : cases) {
        bullet.damage = c.damage;
        bullet.damageModifier = c.modifier;
        EXPECT_EQ(bullet.GetFinalDamage(c.ricochet, c.pierce, c.rebound), c.expected)
            << c.damage << " " << c.modifier << " " << c.ricochet << " " << c.pierce << " " << c.rebound;
    }
}

TEST_F(BulletBaseTest, AProjectileKeepsWhatItTookFromItsShooterAtInit) {
    TestEntity& monster = Monster({0, 0, 4});
    hero->stats.critChancePercent.baseValue = 0;
    // This shot may crit and carries the bonuses, but its chance is 0 when Init runs. If the
    // chance were read on impact, the 100 set below would turn the hit into a critical one.
    TestBullet& first = Fire({0, 0.5f, 0}, 0, true, true);
    EXPECT_EQ(first.damage, 100);
    // the shooter grows stronger and surer of its crits: the shot in flight does not
    hero->stats.damageBullet.baseValue = 500;
    hero->stats.critChancePercent.baseValue = 100;
    Frames(30);
    ASSERT_EQ(monster.hits.size(), 1u);
    EXPECT_EQ(monster.hits[0].damage, 100);
    EXPECT_EQ(monster.hits[0].type, HitType::Normal);

    // a shooter destroyed while its shot flies: the shot still lands with its own damage
    TestBullet& orphan = Fire({0, 0.5f, 0}, 0, false, false);
    EXPECT_EQ(orphan.damage, 500);
    // The fixture's hero pointer dangles from here on and must not be used again in this test.
    scene.DestroyImmediate(hero->gameObject());
    Frames(30);
    ASSERT_EQ(monster.hits.size(), 2u);
    EXPECT_EQ(monster.hits[1].damage, 500);
}

TEST_F(BulletBaseTest, AShooterSpawnedAgainIsNotTheShooterOfItsOldShots) {
    // The shooter has to come from a pool here, because the test depends on the same copy being
    // handed out twice.
    const engine::GameObject& prototype = engine::Templates::Add(
        "MonsterPrefab/TestShooter",
        nlohmann::json::parse(
            R"({"name": "TestShooter", "components": [{"type": "TestEntity"}], "children": [{"name": "Model"}]})"));
    engine::GameObject& copy = ObjectPool::Spawn(prototype, {0, 0.5f, 0}, engine::math::Identity(), "Enemies");
    TestEntity& shooter = *copy.GetComponent<TestEntity>();
    // The copy lacks the masks the fixture gave the hero. Without a target mask the sweep would
    // not look for the victim.
    shooter.targetLayerMask = hero->targetLayerMask;
    shooter.stats.damageBullet.baseValue = 70;
    TestEntity& victim = Monster({0, 0, 4});
    // Fire() initialises every shot with the hero, so this one is spawned by hand and given the
    // other shooter.
    TestBullet& bullet = *ObjectPool::Spawn(*shot, {0, 0.5f, 0}, engine::math::Identity(), std::string("Bullets"))
                              .GetComponent<TestBullet>();
    bullet.Init(shooter, 0, false, false);

    // the shooter dies and its copy is spawned again as a stronger monster while the shot flies
    ObjectPool::Despawn(copy);
    // Spawning from the same prototype brings the parked copy back, so the reference `shooter` now
    // stands for a new life of the same object.
    ObjectPool::Spawn(prototype, {5, 0, 0}, engine::math::Identity(), "Enemies");
    shooter.stats.damageBullet.baseValue = 999;
    // The object is active again at the same address, where a plain pointer would find damage 999.
    // The reference is tied to the life that ended with the despawn, so it reads null and the shot
    // falls back on its own 70.
    EXPECT_EQ(bullet.sourceDamage.Get(), nullptr);
    Frames(30);
    ASSERT_EQ(victim.hits.size(), 1u);
    EXPECT_EQ(victim.hits[0].damage, 70);
}

TEST_F(BulletBaseTest, DeliveryAddsTheKindBonusAndRollsTheCriticalOnlyForTheCarrier) {
    engine::GameObject& rig = scene.CreateGameObject("CameraRig");
    CameraController& camera = rig.AddComponent<CameraController>();
    // Adding the component is enough to register the camera; the shake checks below depend on that
    // link.
    ASSERT_EQ(GameMaster::cameraController.Get(), &camera);
    // The victim gets both bonuses, 10 and 5, so a carrying shot deals 115 in place of 100.
    hero->stats.damageToGround.baseValue = 10;
    hero->stats.damageToRange.baseValue = 5;
    // A critical hit adds 100 + 50 percent of the damage on top of it: 100 + 150 = 250. With the
    // bonuses it is 115 + 172 = 287, as 172.5 is cut down.
    hero->stats.critDamagePercent.baseValue = 50;
    struct Case {
        const char* what;
        int critChance;
        bool canCrit, carrying;
        Hit expected;
        bool shakes;
    };
    const Case cases[] = {
        {"a plain side shot", 100, false, false, {100, HitSource::Bullet, HitType::Normal}, false},
        {"the carrier without a crit", 0, true, true, {115, HitSource::Bullet, HitType::Normal}, false},
        // 115 + truncate(1.5 x 115)
        {"the carrier's crit", 100, true, true, {287, HitSource::Bullet, HitType::Critical}, true},
        {"may crit but carries nothing", 100, true, false, {250, HitSource::Bullet, HitType::Critical}, true},
    };
    for (const Case& c : cases) {
        // Set before Fire(), since the projectile keeps the chance it was given at Init.
        hero->stats.critChancePercent.baseValue = c.critChance;
        camera.shaking = false;
        TestEntity& victim = Monster({0, 0, 5});
        TestBullet& bullet = Fire({0, 0.5f, 0}, 0, c.canCrit, c.carrying);
        // Called directly and without running frames, so the result does not depend on the flight
        // or on what the sweep meets.
        bullet.DealDamage(victim, 100);
        ASSERT_EQ(victim.hits.size(), 1u) << c.what;
        EXPECT_EQ(victim.hits[0], c.expected) << c.what;
        EXPECT_EQ(camera.shaking, c.shakes) << c.what;
        if (c.expected.type == HitType::Critical) {
            // The projectile keeps the whole amount of the critical hit, not just the part added
            // to it.
            EXPECT_EQ(bullet.critDamage, c.expected.damage) << c.what;
        }
        scene.DestroyImmediate(victim.gameObject());
        monsters.clear();
    }
}

TEST_F(BulletBaseTest, KnockbackPushesOnlyMoveableRegularMonstersAwayFromWalls) {
    struct Case {
        const char* what;
        UnitType unit;
        MoveType move;
        bool monster, invincible, dead, piercingShooter, wallBehind;
        bool pushed;
    };
    // The first row is the one that gets pushed. The others each add one reason against it, so a
    // row that fails names the condition that broke.
    const Case cases[] = {
        {"a creep in the open", UnitType::Creep, MoveType::Moveable, true, false, false, false, false, true},
        {"a creep against a wall", UnitType::Creep, MoveType::Moveable, true, false, false, false, true, false},
        {"a boss", UnitType::Boss, MoveType::Moveable, true, false, false, false, false, false},
        {"a mini-boss", UnitType::MiniBoss, MoveType::Moveable, true, false, false, false, false, false},
        {"a standstill monster", UnitType::Creep, MoveType::Standstill, true, false, false, false, false, false},
        {"not a monster", UnitType::Player, MoveType::Moveable, false, false, false, false, false, false},
        {"invulnerable", UnitType::Creep, MoveType::Moveable, true, true, false, false, false, false},
        {"dead", UnitType::Creep, MoveType::Moveable, true, false, true, false, false, false},
        {"a piercing shooter", UnitType::Creep, MoveType::Moveable, true, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEntity& victim = Monster({0, 0, 3});
        victim.unitType = c.unit;
        victim.moveType = c.move;
        victim.monster = c.monster;
        victim.invincible = c.invincible;
        victim.dead = c.dead;
        hero->abilityStats.piercingShot = c.piercingShooter ? 1 : 0;
        // The wall's near face is at z = 3.5 and the back of the capsule at 3.4. A push of 0.2
        // would not fit into that gap of 0.1, so the victim has to stay put.
        engine::GameObject* wall = c.wallBehind ? &Wall({0, 0.5f, 3.6f}, {4, 1, 0.2f}) : nullptr;
        TestBullet& bullet = Fire({0, 0, 2});  // level with the victim: the whole push is along the ground
        bullet.Knockback(victim, 10);
        const float moved = victim.transform().position().z - 3;
        if (c.pushed) {
            // The force counts as a speed for one fixed step: 10 x 0.02 = 0.2 units.
            EXPECT_NEAR(moved, 10 * engine::Time::fixedDeltaTime(), 1e-4f);
        } else {
            EXPECT_EQ(moved, 0.0f);
        }
        EXPECT_EQ(victim.transform().position().y, 0.0f);  // pushed along the ground only
        scene.DestroyImmediate(victim.gameObject());
        if (wall) scene.DestroyImmediate(*wall);
        monsters.clear();
    }
}

TEST_F(BulletBaseTest, RicochetJumpsToTheNearestOtherLiveMonsterWithinReach) {
    TestEntity& first = Monster({0, 0, 4});
    // The dead monster and the listed one are each 1 unit from the first, closer than the far one
    // at 3.4, so the jump is right only if both are passed over.
    TestEntity& dead = Monster({1, 0, 4});
    dead.dead = true;
    TestEntity& listed = Monster({0, 0, 5});
    TestEntity& far = Monster({3.4f, 0, 4});
    Monster({0, 0, 8});  // beyond 3.5
    TestBullet& bullet = Fire({0, 0.5f, 2});
    // The chain holds those already struck. `listed` is in it from the start and so may not be
    // chosen again.
    std::vector<engine::LifeRef<engine::GameObject>> chain{&listed.gameObject()};
    int jumps = 0, misses = 0;
    bullet.Ricochet(
        &first, chain, [&] { ++jumps; }, [&] { ++misses; });
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(misses, 0);
    ASSERT_EQ(chain.size(), 3u);
    // The current victim is added first and the next target after it, so the chain keeps the order
    // of the hits.
    EXPECT_EQ(chain[1].Get(), &first.gameObject());
    EXPECT_EQ(chain[2].Get(), &far.gameObject());
    // moved onto the victim at its own height, turned toward the next one
    EXPECT_NEAR(bullet.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(bullet.transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(bullet.transform().position().z, 4, 1e-4f);
    // The turn is level. Aiming from height 0.5 at the target's origin on the ground would tilt
    // the shot and bring x down to about 0.99.
    EXPECT_NEAR(bullet.transform().forward().x, 1, 1e-4f);

    // from the far one nothing new is within reach: the projectile stays where it is
    const engine::Vector3 before = bullet.transform().position();
    // Everything near the far monster is ruled out: the first is in the chain, the dead one does
    // not count, and the last stands more than 5 units away.
    bullet.Ricochet(
        &far, chain, [&] { ++jumps; }, [&] { ++misses; });
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(bullet.transform().position(), before);
    bullet.Ricochet(
        nullptr, chain, [&] { ++jumps; }, [&] { ++misses; });
    // Without a victim neither callback runs, so the sum stays at the one jump and one miss from
    // before.
    EXPECT_EQ(jumps + misses, 2);
}

TEST_F(BulletBaseTest, AReboundTurnsOffTheWallAndNeverPassesIntoIt) {
    hero->abilityStats.bounceWall = 1;
    hero->abilityStats.bounceTime = 1;
    // a wall across the path at z = 3: the shot comes back
    Wall({0, 0.5f, 3}, {6, 1, 0.2f});
    TestBullet& bullet = Fire({0, 0.5f, 0}, 0);
    // The wall's near face is at z = 2.9. In 4 units of travel the shot reaches it and has about 1
    // unit left for the way back.
    Frames(20);
    EXPECT_EQ(bullet.bounceCount, 1);
    EXPECT_FALSE(Parked(bullet));
    EXPECT_LT(bullet.transform().forward().z, -0.99f);
    EXPECT_LT(bullet.transform().position().z, 2.9f);

    // the box grazing a pillar's edge while its centre ray passes beside it: it turns on the surface the sweep met
    Wall({4.75f, 0.5f, 3}, {0.3f, 1, 0.3f}, "Obstacle");
    TestBullet& grazing = Fire({4.98f, 0.5f, 0}, 0);
    Frames(20);
    EXPECT_EQ(grazing.bounceCount, 1);
    EXPECT_FALSE(Parked(grazing));
    // The pillar's near face is at 2.85; a shot beyond that would have entered it.
    EXPECT_LT(grazing.transform().position().z, 3 - 0.15f);
    EXPECT_LT(grazing.transform().forward().z, -0.99f);

    // no wall to turn on at all: back to the pool rather than through
    TestBullet& lost = Fire({9, 0.5f, 9}, 0);
    // Neither wall lies ahead of this shot, so the call returns false and parks the projectile
    // itself; the caller must not go on with the flight.
    EXPECT_FALSE(lost.BounceWall([] {}));
    EXPECT_TRUE(Parked(lost));
}

TEST_F(BulletBaseTest, AReturningShotGoesBackToItsShooterAndEndsThere) {
    TestBullet& bullet = Fire({3, 0.5f, 4}, 0);
    // The argument is the distance at which the shot counts as having arrived. It is 5 units away
    // over the ground here, so it turns and flies on.
    bullet.ReturnToSource(0.75f);
    EXPECT_FALSE(Parked(bullet));
    const engine::Vector3 toward = bullet.transform().forward();
    // From (3, 4) back to the origin is (-3, -4) / 5. The hero's origin lies 0.5 lower, but the
    // turn stays level, so y is 0.
    EXPECT_NEAR(toward.x, -0.6f, 1e-3f);
    EXPECT_NEAR(toward.z, -0.8f, 1e-3f);
    EXPECT_NEAR(toward.y, 0, 1e-4f);
    // About 0.36 from the hero over the ground, which is within 0.75, so the next call ends the
    // flight.
    bullet.transform().SetPosition({0.2f, 0.5f, 0.3f});
    bullet.ReturnToSource(0.75f);
    EXPECT_TRUE(Parked(bullet));

    TestBullet& orphan = Fire({3, 0.5f, 4}, 0);
    scene.DestroyImmediate(hero->gameObject());
    // With its shooter gone the shot has nowhere to return to and goes to the pool at once,
    // however far out it is.
    orphan.ReturnToSource(0.75f);
    EXPECT_TRUE(Parked(orphan));
}

TEST_F(BulletBaseTest, InitStartsEveryFlightClean) {
    TestBullet& bullet = Fire({0, 0.5f, 0});
    // Sets the fields to what a used flight could leave behind, each different from its fresh
    // value, so that a reset Init forgot would show.
    bullet.isReturning = true;
    bullet.canReturn = false;
    bullet.critDamage = 99;
    bullet.listDamaged.emplace_back(hero);
    bullet.transform().SetPosition({2, 0.5f, 2});
    // A second Init on the same projectile stands for its next use from the pool.
    bullet.Init(*hero, -10, false, false);
    EXPECT_FALSE(bullet.isReturning);
    EXPECT_TRUE(bullet.canReturn);
    EXPECT_EQ(bullet.critDamage, 0);
    EXPECT_TRUE(bullet.listDamaged.empty());
    // Taken from where the projectile is now. If the old position were kept, the first sweep would
    // run from the end of the last flight to the new start and could strike things in between.
    EXPECT_EQ(bullet.lastPosition, engine::Vector3(2, 0.5f, 2));
    EXPECT_EQ(bullet.damageModifier, -10);
}

}  // namespace
