// The on-hit, ring and room-entry abilities: each class's install, its trigger on a monster and when it re-arms, in
// one table; the rings' spacing around the hero and their touches; the holy touch and the death nova firing for the
// hero without changing the shared small shot; bloodthirst after its hero's run is over; the room-entry boost of
// the attack speed.

#include "HeroTestSupport.h"
#include "combat/CollideTrigger.h"
#include "combat/EnemyBase.h"
#include "combat/SecondBullet.h"
#include "combat/WeaponControl.h"
#include "combat/abilities/AbilityCatalogue.h"
#include "combat/abilities/RingAbility.h"
#include "core/AbilityClassRegistry.h"
#include "core/ConfigAbility.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "engine/core/Templates.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using combat_test::HeroTest;
using combat_test::TestHero;

// Checks abilities by installing them on a hero, calling TriggerAbility on a monster and reading
// the health, markers, callbacks, sounds and flying shots that result. The long table runs each
// ability through the same install, trigger and wait cycle, and the tests after it go into what
// one row can't show, such as several rings at once, a second touch, a boss or a hero that is
// gone. Abilities come by id from the game's table, so the constructor must have loaded it before
// a test asks for one. Hero, monsters, pooled shots and sounds are shared state, and loops that
// build several heroes in one test clear away what the next round would count.
class OnHitRingRoomEntryTest : public HeroTest {
public:
    // Registers the ability classes and loads the table, then hooks the hit effect so that a test
    // can see what an install chose. The hook only overwrites two fields, so they tell of the
    // latest call and not of how many there were.
    OnHitRingRoomEntryTest() {
        AbilityCatalogue::Register();
        GameConfig::Init();  // the ability table: the rings make their colliders' abilities by id
        CombatHooks::setHitEffect = [this](const engine::GameObject* particle, int soundId) {
            hitParticle = particle;
            hitSound = soundId;
        };
    }
    // The table is global, so it is emptied here and the next fixture's constructor loads it anew.
    ~OnHitRingRoomEntryTest() override { GameConfig::Clear(); }

    // The hero with its orbit container, as its template has it.
    TestHero& RingHero(engine::Vector3 at = {0, 0, 0}) {
        // The container is a child of the hero, so rings put in it move with the hero and go when
        // the hero's object is destroyed. A test that installs a ring needs this hero and not the
        // plain one.
        TestHero& hero = Hero(at);
        hero.rotateContainer = &scene.CreateGameObject("RotateContainer", &hero.transform()).transform();
        return hero;
    }

    // A monster as the templates make it (tagged "Enemy", trigger capsule on itself), in the room's list but not a
    // target, so the hero does not fire at it.
    EnemyBase& Foe(engine::Vector3 at, int hp = 10000) {
        // The object is fully dressed (layer, tag, model child, trigger capsule, body) before
        // EnemyBase is added, and the stats are set before OnInit. The default of 10000 hp is also
        // the number that Hurt and Untouched compare with, so the three must change together. The
        // bullet damage of 25 is far from any hero's here, which lets a test tell whose damage a
        // shot carries.
        engine::GameObject& object = scene.CreateGameObject("Foe");
        object.SetLayer(engine::Layers::NameToLayer("Enemy"));
        object.SetTag("Enemy");
        object.transform().SetPosition(at);
        scene.CreateGameObject("Model", &object.transform());
        auto& trigger = object.AddComponent<engine::CapsuleCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetRadius(0.35f);
        trigger.SetHeight(1.2f);
        trigger.SetCenter({0, 0.6f, 0});
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        EnemyBase& monster = object.AddComponent<EnemyBase>();
        monster.targetLayerMask = engine::Layers::GetMask({"Player"});
        Stats stats;
        stats.hp.baseValue = hp;
        stats.damageBullet.baseValue = 25;
        monster.InitStats(stats);
        monster.OnInit(nullptr);
        monsters.emplace_back(&object);
        return monster;
    }

    // A new ability of the table's row, as the run makes it.
    static EntityBase::Ability Ability(int id) { return GameMaster::CreateInstanceAbilityClass(id); }

    // The death a species' die state starts once health is gone.
    static void Kill(EnemyBase& monster) {
        // Health goes to zero first, so whatever listens to the death finds the monster already
        // without health.
        monster.health = 0;
        monster.Dead(false);
    }

    // The small shots flying now.
    [[nodiscard]] static std::vector<SecondBullet*> SmallShots() {
        // A shot that has returned to its pool stays under the group but inactive, hence the
        // activeSelf test. Without a "Bullets" group the list is empty. The order is that of the
        // group's children, and the holy touch test relies on the newest shot being the last.
        std::vector<SecondBullet*> found;
        if (engine::Transform* group = ObjectPool::FindGroup("Bullets")) {
            for (engine::Transform* child : group->children()) {
                auto* shot = child->gameObject().GetComponent<SecondBullet>();
                if (shot && child->gameObject().activeSelf()) found.push_back(shot);
            }
        }
        return found;
    }

    // Keeps the order of the hero's list, which the spacing test matches index by index with the
    // order of installing.
    [[nodiscard]] static std::vector<engine::Transform*> Rings(const TestHero& hero) {
        std::vector<engine::Transform*> rings;
        for (const auto& ring : hero.listAbilityRotate) rings.push_back(ring.Get());
        return rings;
    }

    // Null means that no hit effect was set since the last reset; the table test sets it back to
    // null before each case.
    const engine::GameObject* hitParticle = nullptr;
    int hitSound = 0;
    EnemyBase* neighbour = nullptr;  // beside the table's victim
};

// ---- every class in one table

struct Case {
    // Also the marker's id: the table test asks the victim for a marker under this number.
    int id;  // its row of the shipped table
    // Compared with the className of the ability made from the id, so a row that moved in the
    // table is noticed before anything is installed.
    const char* className;
    // after the install; after a trigger on a fresh monster and `wait` seconds; whether the marker is still on
    // then (false: it re-armed)
    std::function<void(OnHitRingRoomEntryTest&, TestHero&)> installed;
    // Gets the victim; the monster beside it is reached through the fixture's neighbour.
    std::function<void(OnHitRingRoomEntryTest&, TestHero&, EnemyBase&)> triggered;
    // Zero reads the result right after the trigger, which the small shots need: they are counted
    // before they can fly into something.
    float wait;
    bool markerStays;
};

// The ASSERT leaves only this helper, not the test. It is there so that the name is not read
// through a null pointer; the case then goes on with its trigger.
void HitEffect(OnHitRingRoomEntryTest& t, const char* particle, int sound) {
    ASSERT_NE(t.hitParticle, nullptr);
    EXPECT_EQ(t.hitParticle->name, particle);
    EXPECT_EQ(t.hitSound, sound);
}
void NoHitEffect(OnHitRingRoomEntryTest& t) { EXPECT_EQ(t.hitParticle, nullptr); }
// Compares with Foe's default hp, so it suits only monsters made without an hp of their own.
void Hurt(EnemyBase& m) { EXPECT_LT(m.health, 10000); }
void Untouched(EnemyBase& m) { EXPECT_EQ(m.health, 10000); }

// Builds the install check for an ability that only sets one number in the hero's stats. The check
// lives on in the static table after this call has returned, so it captures its arguments by
// value.
std::function<void(OnHitRingRoomEntryTest&, TestHero&)> Flag(int AbilityStats::*flag, int value) {
    return [flag, value](OnHitRingRoomEntryTest& t, TestHero& h) {
        EXPECT_EQ(h.abilityStats.*flag, value);
        NoHitEffect(t);
    };
}
// For abilities with levels: the flag holds the level and a second field the value that level
// brings. T is deduced from both the field and the value, so their types must match exactly:
// burnDuration is a float and takes 2.0f, while a plain 2 would not compile.
template <class T>
std::function<void(OnHitRingRoomEntryTest&, TestHero&)> Graded(int AbilityStats::*flag, int level,
                                                               T AbilityStats::*param, T value) {
    return [=](OnHitRingRoomEntryTest& t, TestHero& h) {
        EXPECT_EQ(h.abilityStats.*flag, level);
        EXPECT_EQ(h.abilityStats.*param, value);
        NoHitEffect(t);
    };
}
// Builds the install check for a ring: one ring under the hero's container, with two colliders
// that each carry the element's ability. The id passed is that of the element and not of the ring,
// as with ring 62, whose colliders carry ability 13.
std::function<void(OnHitRingRoomEntryTest&, TestHero&)> Ring(const char* name, int colliderId) {
    return [=](OnHitRingRoomEntryTest& t, TestHero& h) {
        // Exactly one, because each case starts with a new hero. The ASSERT also guards the
        // front() below.
        ASSERT_EQ(h.listAbilityRotate.size(), 1u);
        engine::Transform* ring = h.listAbilityRotate.front().Get();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->gameObject().name, name);
        EXPECT_EQ(ring->parent(), h.rotateContainer.Get());
        std::vector<CollideTrigger*> colliders;
        ring->gameObject().GetComponentsInChildren(colliders, true);
        ASSERT_EQ(colliders.size(), 2u);
        for (CollideTrigger* c : colliders) {
            EXPECT_EQ(c->attacker.Get(), &h);
            ASSERT_NE(c->ability, nullptr);
            EXPECT_EQ(c->ability->id, colliderId);
            EXPECT_EQ(c->ability->attacker.Get(), &h);
            // The hero owns the ring alone. If the element were installed too, the hero would
            // count as holding ability 13 just from picking up ring 62.
            EXPECT_EQ(h.CountAbility(c->ability->id) > 0, false) << "a collider's ability is never installed";
        }
        NoHitEffect(t);
    };
}
// For rings and room-entry abilities, which do nothing when triggered on a monster: its health
// stays full and, by their rows, the marker stays as well.
void Nothing(OnHitRingRoomEntryTest&, TestHero&, EnemyBase& m) { Untouched(m); }

// Built once, on the first call. The rows are independent of each other, since the test makes a
// new hero and new monsters for each.
const std::vector<Case>& Cases() {
    using A = AbilityStats;
    static const std::vector<Case> cases{
        // on hit
        {16, "Blaze", [](auto& t, auto&) { HitEffect(t, "FireHit", 8); }, [](auto&, auto&, EnemyBase& m) { Hurt(m); },
         3, false},
        {14, "Freeze", [](auto& t, auto&) { HitEffect(t, "IceHit", 9); },
         [](auto&, auto&, EnemyBase& m) {
             // The health lost is the freeze's own hit, which remains after the thaw.
             Hurt(m);
             EXPECT_FALSE(m.isFreezing);  // thawed after its second
         },
         2.5f, false},
        {13, "Bolt", [](auto& t, auto&) { HitEffect(t, "LightningHit", 10); },
         [](OnHitRingRoomEntryTest& t, auto&, EnemyBase& m) {
             // the chain strikes the monster beside the victim, not the victim
             ASSERT_NE(t.neighbour, nullptr);
             // The neighbour stands at z 6 and the victim at z 4, so the strike has to reach over
             // 2 units.
             EXPECT_LT(t.neighbour->health, 10000);
             Untouched(m);
         },
         1.5f, false},
        {15, "PoisonTouch", [](auto& t, auto&) { HitEffect(t, "PoisonHit", 11); },
         [](auto&, auto&, EnemyBase& m) { Hurt(m); }, 3, true},
        {59, "HolyTouch", [](auto& t, auto&) { NoHitEffect(t); },
         [](OnHitRingRoomEntryTest& t, TestHero& h, EnemyBase&) {
             const auto shots = OnHitRingRoomEntryTest::SmallShots();
             ASSERT_EQ(shots.size(), 2u);
             for (SecondBullet* s : shots) {
                 EXPECT_EQ(s->attacker.Get(), &h);
                 EXPECT_EQ(s->damageModifier, -40);
             }
             (void)t;
         },
         0, false},
        {60, "DeathNova", [](auto& t, auto&) { NoHitEffect(t); },
         [](auto&, auto&, EnemyBase& m) {
             // The trigger only subscribes to the monster's death; a shot here would mean that the
             // nova went off on the hit.
             EXPECT_TRUE(OnHitRingRoomEntryTest::SmallShots().empty());
             EXPECT_EQ(m.onDeathAtPosition.Count(), 1u);
         },
         0, true},
        {61, "Bloodthirst",
         [](auto& t, TestHero& h) {
             // The flag is set at install, while the subscription below comes only once a monster
             // is hit.
             EXPECT_EQ(h.abilityStats.bloodThirst, 1);
             NoHitEffect(t);
         },
         [](auto&, auto&, EnemyBase& m) { EXPECT_EQ(m.beforeDeadCallback.Count(), 1u); }, 0, true},
        // rings
        {62, "BoltCircle", Ring("BoltCircle", 13), Nothing, 1, true},
        {63, "FireCircle", Ring("FireCircle", 16), Nothing, 1, true},
        {64, "IceCircle", Ring("IceCircle", 14), Nothing, 1, true},
        {65, "PoisonCircle", Ring("PoisonCircle", 15), Nothing, 1, true},
        {66, "ShieldGuard", Ring("ShieldCircle", 13), Nothing, 1, true},
        // room entry
        {67, "FlameDmgNearbyEnemies", Flag(&A::flameDamageNearbyEnemies, 1), Nothing, 1, true},
        {68, "LightningDmgNearestEnemies", Flag(&A::lightningDamageNearestYou, 1), Nothing, 1, true},
        {69, "PoisonAllEnemiesInRoom", Flag(&A::poisonAllEnemiesInRoom, 1), Nothing, 1, true},
        {70, "FreezeEnemiesWhoHitYou", Flag(&A::freezeEnemiesWhoHitYou, 1), Nothing, 1, true},
        {71, "AtsBoostAfterEnterRoom", Flag(&A::atsBoostAfterEnterRoom, 1), Nothing, 1, true},
        {72, "RandomlyBurnEnemies", Graded(&A::randomlyBurnEnemy, 1, &A::numberOfEnemyBurn, 1), Nothing, 1, true},
        {73, "RandomlyBurnEnemies1", Graded(&A::randomlyBurnEnemy, 2, &A::burnDuration, 2.0f), Nothing, 1, true},
        {74, "RandomlyBurnEnemies2", Graded(&A::randomlyBurnEnemy, 3, &A::burnDuration, 2.2f), Nothing, 1, true},
        {75, "RandomlyBurnEnemies3", Graded(&A::randomlyBurnEnemy, 4, &A::numberOfEnemyBurn, 2), Nothing, 1, true},
        {76, "RandomlyBurnEnemies4", Graded(&A::randomlyBurnEnemy, 5, &A::numberOfEnemyBurn, 3), Nothing, 1, true},
        {77, "RandomlyFreezeEnemies", Graded(&A::randomlyFreezeEnemy, 1, &A::numberOfEnemyFreeze, 2), Nothing, 1, true},
        {78, "RandomlyFreezeEnemies1", Graded(&A::randomlyFreezeEnemy, 2, &A::freezeDuration, 1.8f), Nothing, 1, true},
        {79, "RandomlyFreezeEnemies2", Graded(&A::randomlyFreezeEnemy, 3, &A::freezeDuration, 2.0f), Nothing, 1, true},
        {80, "RandomlyFreezeEnemies3", Graded(&A::randomlyFreezeEnemy, 4, &A::numberOfEnemyFreeze, 4), Nothing, 1,
         true},
        {81, "RandomlyFreezeEnemies4", Graded(&A::randomlyFreezeEnemy, 5, &A::numberOfEnemyFreeze, 5), Nothing, 1,
         true},
        {82, "DealsRandomLightningDmg", Graded(&A::dealRandomLightningDamage, 1, &A::maxCountLightningDealDamage, 2),
         Nothing, 1, true},
        {83, "DealsRandomLightningDmg1", Graded(&A::dealRandomLightningDamage, 2, &A::maxCountLightningDealDamage, 3),
         Nothing, 1, true},
        {84, "DealsRandomLightningDmg2", Graded(&A::dealRandomLightningDamage, 3, &A::maxCountLightningDealDamage, 4),
         Nothing, 1, true},
        {85, "DealsRandomLightningDmg3", Graded(&A::dealRandomLightningDamage, 4, &A::maxCountLightningDealDamage, 5),
         Nothing, 1, true},
        {86, "DealsRandomLightningDmg4", Graded(&A::dealRandomLightningDamage, 5, &A::maxCountLightningDealDamage, 6),
         Nothing, 1, true},
        {87, "SummonShadowClone", Graded(&A::summonShadowClone, 1, &A::shadowDuration, 4), Nothing, 1, true},
        {88, "SummonShadowClone1", Graded(&A::summonShadowClone, 2, &A::shadowDuration, 5), Nothing, 1, true},
        {89, "SummonShadowClone2", Graded(&A::summonShadowClone, 3, &A::shadowDuration, 6), Nothing, 1, true},
        {90, "SummonShadowClone3", Graded(&A::summonShadowClone, 4, &A::shadowDuration, 7), Nothing, 1, true},
        {91, "SummonShadowClone4", Graded(&A::summonShadowClone, 5, &A::shadowDuration, 8), Nothing, 1, true},
    };
    return cases;
}

// Runs each row through a complete round of its own: install, check, trigger, wait, check, clean
// up. An ASSERT in this body ends the whole test, so the rows after it are not run, whereas a
// failed EXPECT lets the loop go on.
TEST_F(OnHitRingRoomEntryTest, EachClassInstallsTriggersAndReArmsAsDesigned) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.className);
        // Cleared before the install, or an ability without a hit effect would be judged by the
        // one of the row before.
        hitParticle = nullptr;
        hitSound = 0;
        TestHero& hero = RingHero();
        hero.stats.damageBullet.baseValue = 120;
        EntityBase::Ability ability = Ability(c.id);
        ASSERT_NE(ability, nullptr);
        ASSERT_EQ(ability->className, c.className);
        hero.InstallAbility(ability);
        ASSERT_EQ(hero.CountAbility(c.id), 1);
        c.installed(*this, hero);

        EnemyBase& victim = Foe({0, 0, 4});
        // Set anew for each case and good only until the clean-up below destroys the monster; the
        // install checks run before this line and must not use it.
        neighbour = &Foe({0, 0, 6});
        hero.baseDamage = 120;  // the chain's base
        // Triggered directly instead of through a shot, so no projectile damage blurs what the
        // ability itself does.
        victim.TriggerAbility(ability);
        Seconds(c.wait);
        c.triggered(*this, hero, victim);
        EXPECT_EQ(victim.HasMarker(c.id), c.markerStays);

        // The shots go first, then the monsters, then the hero. Shots left over would be counted
        // by the next row: holy touch leaves two, and death nova right after it expects none.
        ObjectPool::DestroyAll();
        for (const auto& m : monsters) {
            // The list holds handles that can be empty if an object is already gone, so each is
            // checked before it is destroyed.
            if (engine::GameObject* o = m.Get()) scene.DestroyImmediate(*o);
        }
        monsters.clear();
        scene.DestroyImmediate(hero.gameObject());
    }
}

// ---- rings

TEST_F(OnHitRingRoomEntryTest, RingsSpreadOverHalfATurnAndTheShieldKeepsItsOwnTurn) {
    // The step is 180 degrees divided by the number of rings that are not shields, and each of
    // those takes the next multiple. With 62, 66 and 63 there are two, so the step is 90: ring 62
    // gets 0, the shield stays at 0 and ring 63 gets 90, not 180, although it is third in the
    // list.
    struct Spacing {
        std::vector<int> ids;         // installed in this order
        std::vector<float> expected;  // each ring's yaw in the container, degrees
    };
    const Spacing cases[] = {
        {{62}, {0}},
        {{62, 63}, {0, 90}},
        {{62, 63, 64}, {0, 60, 120}},
        {{62, 63, 64, 65}, {0, 45, 90, 135}},
        {{62, 63, 64, 65, 62}, {0, 36, 72, 108, 144}},
        {{66}, {0}},                 // shields only: nothing to divide by
        {{62, 66, 63}, {0, 0, 90}},  // the shield counts for none
    };
    for (const Spacing& c : cases) {
        SCOPED_TRACE(c.expected.size());
        TestHero& hero = RingHero();
        // Each call makes a new instance, so the same id given twice, as in the row of five, adds
        // a second ring. No frame runs between here and the reading of the angles, so no spin gets
        // into them.
        for (const int id : c.ids) hero.InstallAbility(Ability(id));
        const auto rings = Rings(hero);
        ASSERT_EQ(rings.size(), c.expected.size());
        for (std::size_t i = 0; i < rings.size(); ++i) {
            // Euler angles may come back negative; adding a full turn and taking the remainder
            // brings them into 0 to 360.
            const float yaw = std::fmod(rings[i]->localEulerAngles().y + 360.0f, 360.0f);
            // Compares on the circle. The offset of half a degree keeps a tiny error from
            // wrapping: a yaw of 359.995 where 0 is expected gives 720.495, remainder 0.495, which
            // is within 0.01 of 0.5. A plain difference would be almost 360.
            EXPECT_NEAR(std::fmod(yaw - c.expected[i] + 360.5f, 360.0f), 0.5f, 0.01f) << i;
            // Rings share the container's centre, so the yaw alone sets them apart.
            EXPECT_NEAR(glm::length(rings[i]->localPosition()), 0, 1e-5);
        }
        scene.DestroyImmediate(hero.gameObject());
    }
}

// Calls the colliders' OnTriggerEnter by hand, so the moment of each touch is exact. The touch
// damage comes every time, while the element is held back as long as its marker is on the monster.
TEST_F(OnHitRingRoomEntryTest, EachRingHurtsOnEveryTouchAndAppliesItsElementOncePerReArm) {
    struct Element {
        int ringId;
        int abilityId;
        int elementAtOnce;  // what the element's own effect takes at the touch (the freeze's hit)
        float rearm;        // seconds after which a touch applies the element again; 0: never
    };
    // Only the freeze hits in the moment of the touch: 120 * 8 / 100 is 9 in whole numbers. The
    // fire and the poison have taken nothing yet at that point, and the bolt spares its victim.
    // Each wait is chosen to outlast the element's effect.
    const Element elements[] = {{62, 13, 0, 1.2f}, {63, 16, 0, 3}, {64, 14, 120 * 8 / 100, 2.5f}, {65, 15, 0, 0}};
    for (const Element& e : elements) {
        SCOPED_TRACE(e.abilityId);
        TestHero& hero = RingHero();
        hero.stats.damageBullet.baseValue = 120;
        hero.InstallAbility(Ability(e.ringId));
        std::vector<CollideTrigger*> colliders;
        Rings(hero).front()->gameObject().GetComponentsInChildren(colliders, true);
        ASSERT_EQ(colliders.size(), 2u);
        // Out of the ring's reach, so no orb touches it by itself while the seconds run.
        EnemyBase& monster = Foe({0, 0, 8});
        auto& body = *monster.GetComponent<engine::Collider>();

        colliders[0]->OnTriggerEnter(body);
        // 9940 for most of the elements, and 9931 for the freeze with its 9.
        EXPECT_EQ(monster.health, 10000 - 60 - e.elementAtOnce);  // half of 120
        EXPECT_TRUE(monster.HasMarker(e.abilityId));
        EXPECT_EQ(CountSound("sfx_12"), 1);
        // the other orb of the ring at once: the damage again, the element not (its effect runs)
        const float before = monster.health;
        // No time has passed since the first touch, so the loss must be exactly 60: even a freeze
        // must not add its 9 again.
        colliders[1]->OnTriggerEnter(body);
        EXPECT_EQ(monster.health, before - 60);
        // Both orbs carry an ability of the same id, so they share one marker instead of adding
        // one each.
        EXPECT_EQ(monster.markerList.size(), 1u);
        if (e.rearm > 0) {
            Seconds(e.rearm);
            EXPECT_FALSE(monster.HasMarker(e.abilityId));
            // The marker coming back shows that the element was applied again. The health is not
            // compared here, since ticks have changed it in the meantime.
            colliders[1]->OnTriggerEnter(body);
            EXPECT_TRUE(monster.HasMarker(e.abilityId));
        } else {
            // The poison never gives its marker back, so waiting must change nothing.
            Seconds(3);
            EXPECT_TRUE(monster.HasMarker(e.abilityId));
        }
        // a collider tagged as a monster's but without an entity is passed by
        engine::GameObject& stray = scene.CreateGameObject("Stray");
        stray.SetTag("Enemy");
        // There is nothing to compare afterwards; the step passes if the call copes with an object
        // that has no entity.
        colliders[0]->OnTriggerEnter(stray.AddComponent<engine::SphereCollider>());

        ObjectPool::DestroyAll();
        scene.DestroyImmediate(stray);
        scene.DestroyImmediate(monster.gameObject());
        monsters.clear();
        scene.DestroyImmediate(hero.gameObject());
        // CountSound counts from the last clear, so the next ring's first touch would otherwise
        // not be number 1.
        sounds.clear();
    }
}

// Here the touch comes from the physics while the ring turns, not from a call by hand.
TEST_F(OnHitRingRoomEntryTest, ASpinningRingMeetsAMonsterBesideTheHero) {
    TestHero& hero = RingHero();
    hero.stats.damageBullet.baseValue = 100;
    hero.InstallAbility(Ability(63));  // fire
    EnemyBase& monster = Foe({0, 0, 1.25f});
    // 160 * 1.2 is 192 degrees, a little over the half turn.
    Seconds(1.2f);  // more than half a turn at 160 degrees a second: one orb or the other passes it
    // A touch takes 50, half of 100. The burn may have ticked by now and a second orb may have
    // passed, so this is an upper limit and not an exact value.
    EXPECT_LE(monster.health, 10000 - 50);
    EXPECT_TRUE(monster.HasMarker(16));
}

// The shield's colliders do carry ability 13, as its table row shows, so the missing damage and
// marker are due to the shield flag and not to an empty ability.
TEST_F(OnHitRingRoomEntryTest, TheShieldOnlySoundsOnAMonsterAndSwallowsTheShotsFlyingIntoIt) {
    TestHero& hero = RingHero();
    hero.InstallAbility(Ability(66));
    std::vector<CollideTrigger*> colliders;
    Rings(hero).front()->gameObject().GetComponentsInChildren(colliders, true);
    ASSERT_EQ(colliders.size(), 2u);
    ASSERT_TRUE(colliders[0]->shield);
    EnemyBase& monster = Foe({0, 0, 8});
    colliders[0]->OnTriggerEnter(*monster.GetComponent<engine::Collider>());
    EXPECT_EQ(monster.health, 10000);
    EXPECT_TRUE(monster.markerList.empty());
    EXPECT_EQ(CountSound("sfx_12"), 1);

    // a monster's shot in the orb goes back to its pool with its trail cleared; one elsewhere flies on
    const engine::GameObject* shotTemplate = engine::Templates::Get("BulletPrefab/Bullet_11");
    ASSERT_NE(shotTemplate, nullptr);
    // The orb's place is read only after this frame, so that the shot is spawned where the orb is
    // now.
    Frames(1);
    const engine::Vector3 orb = colliders[0]->transform().position();
    engine::GameObject& caught = ObjectPool::Spawn(*shotTemplate, orb, engine::math::Identity(), "Bullets");
    // The monster becomes the shot's attacker, which makes it an enemy shot in the eyes of the
    // shield.
    caught.GetComponent<BulletBase>()->Init(monster, 0, false, false);
    // More than 8 units from the hero, it shows that the orb takes only what it touches and not
    // every enemy shot.
    engine::GameObject& away = ObjectPool::Spawn(*shotTemplate, {6, 0.5f, -6}, engine::math::Identity(), "Bullets");
    away.GetComponent<BulletBase>()->Init(monster, 0, false, false);
    Frames(2);
    // Returned to the pool means switched off, not destroyed, so the reference can still be read
    // here.
    EXPECT_FALSE(caught.activeSelf());
    EXPECT_TRUE(away.activeSelf());
}

// ---- the small shots of the holy touch and the death nova

TEST_F(OnHitRingRoomEntryTest, HolyTouchFiresForTheHeroAndLeavesAMonstersOwnSmallShotItsOwn) {
    // The hero deals 100 and the monster 25, so the damage of a small shot shows whose it is even
    // though both come from the same template.
    TestHero& hero = RingHero();
    hero.stats.damageBullet.baseValue = 100;
    const EntityBase::Ability holy = Ability(59);
    hero.InstallAbility(holy);
    EnemyBase& monster = Foe({0, 0, 4});

    monster.TriggerAbility(holy);
    auto shots = SmallShots();
    ASSERT_EQ(shots.size(), 2u);
    for (SecondBullet* shot : shots) {
        EXPECT_EQ(shot->attacker.Get(), &hero);
        EXPECT_EQ(shot->victim.Get(), &monster);  // passes through the monster it leaves
        EXPECT_EQ(shot->damage, 100);
        // The hero and the monster stand on the z axis, so a forward x of 1 or -1 means at right
        // angles to the line between them, one way or the other.
        EXPECT_NEAR(std::abs(shot->transform().forward().x), 1, 1e-4);  // sideways
    }
    EXPECT_FALSE(monster.HasMarker(59));  // the next hit fires again
    monster.TriggerAbility(holy);
    // No frame has run, so the first two shots are still in flight and the new pair makes four.
    EXPECT_EQ(SmallShots().size(), 4u);

    // the shared template carries no attacker, and the monster's own small shot deals the monster's damage
    const engine::GameObject* small = engine::Templates::Get("BulletPrefab/Bullet_Small");
    ASSERT_NE(small, nullptr);
    // The hero must be written on the spawned copies alone. Left on the template, it would pass to
    // each shot made from it later, the monster's included.
    EXPECT_EQ(small->GetComponent<SecondBullet>()->attacker.Get(), nullptr);
    monster.weaponControl->CreateBullet(90, 1, monster.weaponControl->FirePoint(), 0.15f, small, 0, false, false);
    shots = SmallShots();
    ASSERT_EQ(shots.size(), 5u);
    // The newest shot is the last in the list, behind the hero's four.
    EXPECT_EQ(shots.back()->attacker.Get(), &monster);
    EXPECT_EQ(shots.back()->damage, 25);

    // a boss: nothing, and the marker stays
    EnemyBase& boss = Foe({4, 0, 4});
    boss.isBoss = true;
    boss.TriggerAbility(holy);
    EXPECT_EQ(SmallShots().size(), 5u);
    // On a boss the ability does not re-arm, so later hits on it do not trigger it again.
    EXPECT_TRUE(boss.HasMarker(59));
}

// The hit only arms the nova; the burst comes with the death, and at the place of the death.
TEST_F(OnHitRingRoomEntryTest, DeathNovaBurstsEightShotsWhereTheMonsterDiedAndNeverFromABoss) {
    TestHero& hero = RingHero();
    hero.stats.damageBullet.baseValue = 100;
    const EntityBase::Ability nova = Ability(60);
    hero.InstallAbility(nova);
    EnemyBase& monster = Foe({2, 0, 4});
    EnemyBase& boss = Foe({-2, 0, 4});
    boss.isBoss = true;
    monster.TriggerAbility(nova);
    boss.TriggerAbility(nova);
    // Moved after the trigger, so a nova that remembered the place of the hit would burst around
    // (2, 4) and fail the distance check below.
    monster.transform().SetPosition({3, 0, 5});  // it walked on
    Kill(monster);
    Kill(boss);
    const auto shots = SmallShots();
    // All eight belong to the monster; the boss died as well and would have made it sixteen.
    ASSERT_EQ(shots.size(), 8u);
    for (SecondBullet* shot : shots) {
        EXPECT_EQ(shot->attacker.Get(), &hero);
        EXPECT_EQ(shot->damageModifier, -70);
        const engine::Vector3 at = shot->transform().position();
        EXPECT_NEAR(std::hypot(at.x - 3, at.z - 5), 0.15f, 0.01f);  // the gun's radius round where it died
        EXPECT_NEAR(at.y, 0.5f, 1e-4);
    }
}

// ---- bloodthirst

TEST_F(OnHitRingRoomEntryTest, BloodthirstHealsOnAKillButNeverOnABarrelOrForAnEndedRunsHero) {
    // Starts at half health, so that a heal has room to show.
    TestHero& hero = RingHero();
    const EntityBase::Ability thirst = Ability(61);
    hero.InstallAbility(thirst);
    hero.health = 500;
    EnemyBase& monster = Foe({0, 0, 4});
    EnemyBase& barrel = Foe({2, 0, 4});
    barrel.unitType = UnitType::Barrel;
    monster.TriggerAbility(thirst);
    barrel.TriggerAbility(thirst);
    // Killed first and checked by itself, so a heal from the barrel could not hide in the
    // monster's.
    Kill(barrel);
    EXPECT_FLOAT_EQ(hero.health, 500);
    Kill(monster);
    // 15 % of 1000 is 150, and 500 + 150 is 650: the share is taken from the full hp, not from the
    // health left.
    EXPECT_FLOAT_EQ(hero.health, 650);  // 15 % of hp 1000

    // the run ends (its hero goes) with a subscribed monster alive; a new run's hero is never healed by it
    EnemyBase& survivor = Foe({-2, 0, 4});
    survivor.TriggerAbility(thirst);
    // The survivor's callback stays subscribed while its hero is gone. The kill below must get
    // through without that hero and must not turn to the one who took its place.
    scene.DestroyImmediate(hero.gameObject());
    TestHero& next = RingHero();
    next.health = 400;
    Kill(survivor);
    EXPECT_FLOAT_EQ(next.health, 400);
}

// ---- room entry

TEST_F(OnHitRingRoomEntryTest, TheRoomEntryBoostRaisesTheAttackSpeedForFiveSeconds) {
    TestHero& hero = RingHero();
    // Reads the animator afresh on each call, since the boost shows there as a factor: 1 is the
    // normal speed.
    const auto animatorSpeed = [&] { return hero.animator.Get()->GetFloat("AttackSpeed"); };
    hero.TriggerAbilitiesAfterEnterRoom();
    EXPECT_FLOAT_EQ(animatorSpeed(), 1.0f);  // not held: no boost

    hero.InstallAbility(Ability(71));
    // Holding the ability is not enough; the boost starts with the room entry, and at once, as no
    // frame runs before the check.
    hero.TriggerAbilitiesAfterEnterRoom();
    EXPECT_FLOAT_EQ(animatorSpeed(), 1.15f);
    Seconds(4.8f);
    EXPECT_FLOAT_EQ(animatorSpeed(), 1.15f);
    // The two readings, at 4.8 and 5.2 seconds, enclose the end at 5 without depending on the
    // exact frame.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(animatorSpeed(), 1.0f);
}

}  // namespace
