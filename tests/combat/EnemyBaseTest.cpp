// The monster base: set-up at spawn, the contact hit, paths round an obstacle, turning off walls, the aim line,
// jumps, damage intake, the asynchronous death, summons and the markers of abilities triggered on a monster.

#include "combat/EnemyBase.h"

#include "CombatTestSupport.h"
#include "combat/CharacterAnimationController.h"
#include "combat/Target.h"
#include "core/ConfigAbility.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"

#include <cmath>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

// A minimal controller whose state names matter: the death wait depends on a state called "Die".
// Idle is the default, so a monster does not start out in its death.
constexpr const char* dieController = R"({
  "clips": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Die", "length": 1.2 } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ { "name": "Idle", "clip": "Idle" }, { "name": "Die", "clip": "Die" } ] } ] })";

// Gives each test a live hero at z = 3 and a Monster() helper that builds a monster aimed at it.
// The hero is a recording TestEntity, so hits by the monster can be read from its hits list.
class EnemyBaseTest : public CombatTest {
protected:
    EnemyBaseTest() {
        // Registered under its path before Monster() creates an Animator that refers to it by that
        // path.
        engine::AnimatorController::Add("Animators/MonsterBaseTest", nlohmann::json::parse(dieController));
        hero = &Entity("Hero", {0, 0, 3}, 500, "Player");
        hero->monster = false;
        auto& body = hero->gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.3f);
        body.SetHeight(1);
        body.SetCenter({0, 0.5f, 0});
        hero->gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        Frames(1);  // a frame time for turns
    }
    // The spawn hook is static and outlives the test, while the lambda put into it captures the
    // test's locals by reference; it has to be emptied before another test runs.
    ~EnemyBaseTest() override { EnemyBase::spawnMonster = nullptr; }

    // A monster as its templates make it: trigger capsule on itself, body capsule on the model root.
    EnemyBase& Monster(engine::Vector3 at, bool withDieState = false, int bulletId = 0) {
        engine::GameObject& object = scene.CreateGameObject("Monster");
        object.SetLayer(engine::Layers::NameToLayer("Enemy"));
        object.transform().SetPosition(at);
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        auto& body = model.AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.3f);
        body.SetHeight(0.8f);
        body.SetCenter({0, 0.4f, 0});
        // Without this branch the monster has no Animator, and its death hands back at once
        // instead of waiting for an animation.
        if (withDieState) {
            model.AddComponent<engine::Animator>().SetControllerPath("Animators/MonsterBaseTest");
            model.AddComponent<CharacterAnimationController>();
        }
        auto& trigger = object.AddComponent<engine::CapsuleCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetRadius(0.35f);
        trigger.SetHeight(0.8f);
        trigger.SetCenter({0, 0.4f, 0});
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        EnemyBase& monster = object.AddComponent<EnemyBase>();
        // The target mask must name the layer the hero was put on in the constructor, and the
        // obstacle mask covers both layers used by Box().
        monster.targetLayerMask = engine::Layers::GetMask({"Player"});
        monster.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        Stats stats;
        stats.hp.baseValue = 200;
        stats.damageBody.baseValue = 30;
        stats.bulletId.baseValue = bulletId;
        // Stats go in before OnInit, the same order in which a pooled monster is set up again for
        // its next life. All colliders and the model already exist by then, so set-up can find
        // them.
        monster.InitStats(stats);
        monster.OnInit(hero);
        return monster;
    }

    // The point is the centre of the box: a floor 1 high placed at y = -0.5 has its top at y = 0,
    // where the entities stand.
    engine::BoxCollider& Box(const char* name, engine::Vector3 at, engine::Vector3 size, const char* layer,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& object = scene.CreateGameObject(name, parent);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    TestEntity* hero = nullptr;
};

TEST_F(EnemyBaseTest, SetUpTakesTheRunsStatsAndFacesTheHero) {
    const engine::Debug::ScopedSilence quiet;  // no bullet table here: its projectile is looked up and missed
    EnemyBase& monster = Monster({0, 0, -2}, false, 7);
    EXPECT_FALSE(monster.IsDead());
    EXPECT_FLOAT_EQ(monster.health, 200);
    EXPECT_EQ(monster.bulletId, 7);
    EXPECT_TRUE(monster.isVisible);
    EXPECT_EQ(monster.Hero(), hero);
    EXPECT_TRUE(monster.physicCollider && monster.physicCollider->enabled());
    EXPECT_TRUE(monster.triggerCollider && monster.triggerCollider->enabled());
    EXPECT_FLOAT_EQ(monster.timeToNextState, monster.waitInterval);
    EXPECT_TRUE(monster.moveControl && monster.weaponControl);
    EXPECT_NEAR(monster.Forward().z, 1.0f, 1e-3f) << "turned to the hero";
    EXPECT_NEAR(monster.transform().rotation().w, 1.0f, 1e-6f) << "its own transform stays unrotated";
}

// However long the hero touches it, a monster hits at most once a second, with its contact damage, and never a
// dead hero.
TEST_F(EnemyBaseTest, TheContactHitLandsAtMostOnceASecond) {
    EnemyBase& monster = Monster({0, 0, 2.5f});
    // The attack is tried before each frame passes, so the first hit lands at time 0 and the next
    // ones about 1 s and 2 s later: three hits in 150 frames of 1/60 s. The fourth would need 3 s.
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s in contact
        monster.CollideAttack();
        Frames(1);
    }
    ASSERT_EQ(hero->hits.size(), 3u);
    EXPECT_EQ(hero->hits[0].source, HitSource::Body);
    EXPECT_EQ(hero->hits[0].damage, 30);
    EXPECT_EQ(CountSound("sfx_12"), 3);

    hero->dead = true;
    // 70 frames are about 1.17 s, longer than the pause between hits, so a missing fourth hit is
    // due to the hero's death and not to the cooldown.
    Frames(70);
    monster.CollideAttack();
    EXPECT_EQ(hero->hits.size(), 3u);
}

TEST_F(EnemyBaseTest, FollowPathWalksRoundAnObstacleAndFallsBackWithoutAPath) {
    engine::GameObject& room = scene.CreateGameObject("Room");
    auto& surface = room.AddComponent<engine::NavMeshSurface>();
    surface.agentRadius = 0.3f;
    // The floor covers x from -4 to 4 and z from -6 to 6. The rock covers x from -1.5 to 1.5 right
    // on the straight line from monster to hero, which leaves 2.5 free on either side for an agent
    // of radius 0.3.
    Box("Floor", {0, -0.5f, 0}, {8, 1, 12}, "Ground", &room.transform());
    Box("Rock", {0, 0.5f, 0}, {3, 1, 1}, "Obstacle", &room.transform());
    // The mesh is built after both boxes are in place, and the test ends here if that fails,
    // because a missing path would run the fallback and blur the checks below.
    ASSERT_TRUE(surface.BuildNavMesh());

    hero->transform().SetPosition({0, 0, 4});
    EnemyBase& monster = Monster({0, 0, -4});
    const engine::Vector3 goal{0, 0, 4};
    int fallbacks = 0;
    bool touchedRock = false;
    // The frame limit, 10 s of game time, ends the walk if the monster gets stuck; the distance
    // check after the loop then fails instead of the test hanging.
    for (int frame = 0; frame < 600 && monster.CheckDistanceWithTarget(goal) > 0.3f; ++frame) {
        monster.FollowPath(
            goal, 3, [&fallbacks] { ++fallbacks; }, "");
        const engine::Vector3 at = monster.transform().position();
        // Compares the monster's centre with the rock's footprint on the floor, which is its size
        // halved around the origin.
        touchedRock |= std::abs(at.x) < 1.5f && std::abs(at.z) < 0.5f;
        Frames(1);
    }
    EXPECT_LT(monster.CheckDistanceWithTarget(goal), 0.3f);
    EXPECT_FALSE(touchedRock);
    EXPECT_EQ(fallbacks, 0);

    // off the mesh: the fallback runs and the monster stays
    const engine::Vector3 before = monster.transform().position();
    monster.FollowPath(
        {30, 0, 30}, 3, [&fallbacks] { ++fallbacks; }, "");
    EXPECT_EQ(fallbacks, 1);
    EXPECT_EQ(monster.transform().position(), before);
    // and without a live hero no path is looked for
    hero->dead = true;
    // The goal is the one that was reachable before, so the dead hero alone accounts for this
    // second fallback.
    monster.FollowPath(
        goal, 3, [&fallbacks] { ++fallbacks; }, "");
    EXPECT_EQ(fallbacks, 2);
}

TEST_F(EnemyBaseTest, BouncesOffAWallAheadAndDrawsItsAimLineByReflection) {
    Box("WallRight", {3, 0.5f, 0}, {1, 2, 20}, "Wall");
    Box("WallLeft", {-3, 0.5f, 0}, {1, 2, 20}, "Wall");
    Frames(1);
    // The right wall is 1 thick around x = 3, so its near face is at 2.5, just 0.3 ahead of the
    // monster and well inside the range of 3 passed below.
    EnemyBase& monster = Monster({2.2f, 0, 0});
    monster.SetYaw(45);  // heading right and up the room
    monster.BounceWall(monster.obstacleMask, 3);
    const engine::Vector3 turned = monster.Forward();
    // The wall's normal lies along x, so the reflection flips x and keeps z: a heading of (0.71,
    // 0.71) becomes (-0.71, 0.71).
    EXPECT_NEAR(turned.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(turned.z, std::sqrt(0.5f), 1e-3f);

    // Added after OnInit has already run, so the monster has to pick the renderer up later, at the
    // latest in DrawLine.
    monster.gameObject().AddComponent<engine::LineRenderer>();
    monster.transform().SetPosition({0, 0, 0});
    monster.SetYaw(90);  // straight at the right wall
    // Two wall hits make three points: the start, the right wall's face at x = 2.5 and, after the
    // reflection, the left wall's face at x = -2.5. The line is drawn 0.3 above the floor.
    monster.DrawLine(2, 20);
    const auto& points = monster.lineRenderer->positions;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].y, 0.3f, 1e-4f);
    EXPECT_NEAR(points[1].x, 2.5f, 1e-3f);
    EXPECT_NEAR(points[2].x, -2.5f, 1e-3f) << "restarted past the first wall, met the other one";
    monster.DisposeLine();
    EXPECT_TRUE(monster.lineRenderer->positions.empty());
}

TEST_F(EnemyBaseTest, AJumpFollowsItsCurveAndLandsOnce) {
    EnemyBase& monster = Monster({0, 0, 0});
    engine::AnimationCurve curve;
    curve.AddKey(0, 0);
    curve.AddKey(0.5f, 2);
    curve.AddKey(1, 0);
    int landings = 0;
    const engine::Vector3 from{0, 0, 0};
    const engine::Vector3 to{2, 0, 4};
    // The value t is the progress of the jump. Position runs straight from start to goal and the
    // curve adds the height: at 0.5 that is halfway along z, 2 of 4, with the curve's peak of 2 as
    // y. The repeated 1.0 and the 1.2 stand for frames after the landing, which must not land
    // again.
    for (float t : {0.0f, 0.5f, 1.0f, 1.0f, 1.2f}) {
        monster.Jump(curve, from, to, t, true, "", [&landings] { ++landings; });
        if (t == 0.5f) {
            EXPECT_NEAR(monster.transform().position().y, 2, 1e-4f);
            EXPECT_NEAR(monster.transform().position().z, 2, 1e-4f);
        }
    }
    EXPECT_EQ(landings, 1);
    EXPECT_NEAR(monster.transform().position().x, 2, 1e-4f);
    // A progress below 1 after a landing begins a new jump and arms the landing callback again;
    // the call at 1.0 then fires it.
    monster.Jump(curve, to, from, 0.2f, true, "", [&landings] { ++landings; });
    monster.Jump(curve, to, from, 1.0f, true, "", [&landings] { ++landings; });
    EXPECT_EQ(landings, 2) << "a new jump lands again";
}

TEST_F(EnemyBaseTest, DamageIsShownAndLowersHealthUnlessInvincible) {
    EnemyBase& monster = Monster({0, 0, 0});
    int numbers = 0;
    CombatHooks::createHPChange = [&numbers](engine::Transform&, int, HitType) { ++numbers; };
    int hits = 0;
    monster.onHitCallback.Add(engine::Delegate<void()>([&hits] { ++hits; }));
    // Invincibility has to stop the hit before all three effects: the number shown, the health
    // lost and the hit callback.
    monster.invincible = true;
    monster.TakeDamage(50, HitSource::Bullet, HitType::Normal, hero, true);
    EXPECT_EQ(numbers, 0);
    EXPECT_EQ(hits, 0);
    EXPECT_FLOAT_EQ(monster.health, 200);
    monster.invincible = false;
    monster.TakeDamage(50, HitSource::Bullet, HitType::Critical, hero, true);
    // The first hit leaves 150, so this one overshoots by 350 and the health is held at 0.
    // Reaching 0 does not mark the monster dead; Dead() has to be called for that.
    monster.TakeDamage(500, HitSource::Bullet, HitType::Normal, hero, true);
    EXPECT_EQ(numbers, 2);
    EXPECT_EQ(hits, 2);
    EXPECT_FLOAT_EQ(monster.health, 0) << "never below 0";
    EXPECT_FALSE(monster.IsDead()) << "the species' machine decides the death";
}

// The death: out of the fight and the death events at once, the run's callback after the 1000 ms of real time of
// the "Die" animation (at once without one), even while the game is paused; each event fires once.
TEST_F(EnemyBaseTest, DeathFiresItsEventsAtOnceAndHandsBackAfterTheDieAnimation) {
    // Both kinds of death run through the same checks, each on a new monster that is destroyed at
    // the end of its pass, so the second pass does not meet the first one's body.
    for (const bool withDie : {false, true}) {
        SCOPED_TRACE(withDie ? "with a Die state" : "without one");
        EnemyBase& monster = Monster({0, 0, 0}, withDie);
        const engine::Debug::ScopedSilence quiet;  // the registry has no aim marker template here
        // Made a known target first, so that the FindNearest check after the death shows it was
        // taken off the list.
        Target::Subscribe(monster);
        // The four callbacks write into one list, which checks their order as well as their
        // number.
        std::vector<std::string> order;
        monster.onDeathAtPosition.Add(
            engine::Delegate<void(engine::Vector3)>([&order](engine::Vector3) { order.emplace_back("position"); }));
        monster.beforeDeadCallback.Add(engine::Delegate<void()>([&order] { order.emplace_back("drops"); }));
        monster.resolveDeadCallback.Add(engine::Delegate<void(engine::GameObject&)>(
            [&order](engine::GameObject&) { order.emplace_back("resolve"); }));
        monster.onDeadCallback.Add(
            engine::Delegate<void(engine::GameObject&)>([&order](engine::GameObject&) { order.emplace_back("dead"); }));
        monster.Dead(true);
        EXPECT_TRUE(monster.IsDead());
        // Both colliders go off inside Dead() itself, before a frame has passed, so a dying
        // monster takes no more part in collisions.
        EXPECT_FALSE(monster.triggerCollider->enabled());
        EXPECT_FALSE(monster.physicCollider->enabled());
        EXPECT_FALSE(Target::FindNearest({0, 0, 0}) == &monster);
        const std::vector<std::string> atOnce{"position", "drops", "resolve"};
        if (withDie) {
            EXPECT_EQ(order, atOnce);
            Frames(30);  // half a second of game time
            EXPECT_EQ(order, atOnce) << "the run learns of it only after the death animation";
            engine::Time::SetTimeScale(0);  // the wait is real time: it runs on during the pause
            // 30 + 32 frames of 1/60 s make about 1.03 s, just past the 1000 ms wait. Game time
            // stood still for the last 32, so a wait counted in game time would still be at half a
            // second.
            Frames(32);
            engine::Time::SetTimeScale(1);
        }
        // Without a Die state no frame has run since Dead(), so "dead" must have come within that
        // call.
        EXPECT_EQ(order, (std::vector<std::string>{"position", "drops", "resolve", "dead"}));
        Frames(2);
        EXPECT_EQ(order.size(), 4u) << "each event once";
        scene.Destroy(monster.gameObject());
    }
}

TEST_F(EnemyBaseTest, ASummonComesThroughTheRunAndAbilityMarkersBlockASecondTrigger) {
    EnemyBase& summoner = Monster({0, 0, 0});
    int asked = 0;
    // Stands in for the run: it checks what SpawnCreep passes on and returns the summoner itself,
    // which spares the test a second monster. SpawnCreep must hand that result back and run its
    // callback once.
    EnemyBase::spawnMonster = [&](const engine::GameObject&, engine::Vector3 at, int id, bool isSummoning) {
        ++asked;
        EXPECT_EQ(id, 12);
        EXPECT_TRUE(isSummoning);
        EXPECT_EQ(at, engine::Vector3(1, 0, 2));
        return &summoner;
    };
    int after = 0;
    EXPECT_EQ(summoner.SpawnCreep(summoner.gameObject(), {1, 0, 2}, 12, [&after] { ++after; }), &summoner);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(after, 1);

    auto burn = std::make_shared<Config::AbilityBase>();
    burn->id = 30;
    burn->stack = 1;
    summoner.TriggerAbility(burn);
    // A copy is another object with the same id, so the block goes by id and not by pointer.
    summoner.TriggerAbility(std::make_shared<Config::AbilityBase>(*burn));
    EXPECT_EQ(summoner.markerList.size(), 1u);
    summoner.UninstallAbility(burn);
    EXPECT_TRUE(summoner.markerList.empty());
    // The stack of 1 is the limit here: the second install, again a copy with the same id, is
    // dropped and the list keeps one entry.
    summoner.InstallAbility(burn);
    summoner.InstallAbility(std::make_shared<Config::AbilityBase>(*burn));
    EXPECT_EQ(summoner.abilityList.size(), 1u) << "at most its stack";
}

}  // namespace

namespace {

// An on-hit ability of the test's own: counts its triggers and can re-arm itself on a victim.
struct CountingTrigger : Config::AbilityBase {
    int triggers = 0;
    // Counts and leaves the marker alone, so a further trigger on the same victim needs the test
    // to call RemoveMarker.
    void Trigger(EntityBase& /*target*/) override { ++triggers; }
};

TEST_F(EnemyBaseTest, AMarkerBlocksASecondTriggerUntilReArmedOrItsOwnerLetsGo) {
    EnemyBase& monster = Monster({0, 0, 0});
    auto first = std::make_shared<CountingTrigger>();
    first->id = 16;
    auto second = std::make_shared<CountingTrigger>();
    second->id = 16;  // a second copy of the same on-hit id, as a hero with two of them holds

    // once per victim and id, whichever copy comes
    monster.TriggerAbility(first);
    // The same object is tried again, then a different one with the same id; both are turned away,
    // so the counts stay at 1 and 0.
    monster.TriggerAbility(first);
    monster.TriggerAbility(second);
    EXPECT_EQ(first->triggers, 1);
    EXPECT_EQ(second->triggers, 0);
    EXPECT_TRUE(monster.HasMarker(16));

    // re-armed by the effect: the next hit triggers again
    EXPECT_TRUE(monster.RemoveMarker(*first));
    EXPECT_FALSE(monster.RemoveMarker(*first));
    monster.TriggerAbility(second);
    EXPECT_EQ(second->triggers, 1);

    // the marker answers no more once the ability's owner has let it go
    second.reset();
    // The test held the sole lasting reference to this ability, since the monster's marker does
    // not keep it alive. With the owner gone the marker counts as absent, and another ability with
    // the same id can trigger.
    EXPECT_FALSE(monster.HasMarker(16));
    monster.TriggerAbility(first);
    EXPECT_EQ(first->triggers, 2);
}

TEST_F(EnemyBaseTest, APooledMonsterStartsEachLifeWithoutMarkersOrDeathSubscriptions) {
    EnemyBase& monster = Monster({0, 0, 0});
    auto blaze = std::make_shared<CountingTrigger>();
    blaze->id = 16;
    monster.TriggerAbility(blaze);
    int deaths = 0;
    // Both subscriptions add to one counter, so a single leftover from the first life would show
    // in the final check.
    monster.onDeadCallback.Add([&deaths](engine::GameObject&) { ++deaths; });
    monster.beforeDeadCallback.Add([&deaths] { ++deaths; });

    // parked at a room change without dying, spawned again
    monster.InitStats(monster.stats);
    monster.OnInit(hero);
    EXPECT_TRUE(monster.markerList.empty());
    EXPECT_TRUE(monster.abilityList.empty());
    monster.TriggerAbility(blaze);
    // The same ability triggers a second time, which proves that its marker from the first life no
    // longer blocks it.
    EXPECT_EQ(blaze->triggers, 2);
    // This monster has no Die state, so callbacks still subscribed would have fired by the end of
    // these frames.
    monster.Dead(false);
    Frames(2);
    EXPECT_TRUE(monster.IsDead());
    EXPECT_EQ(deaths, 0);
}

}  // namespace
