/*
 * Checks the arithmetic an entity applies to damage, critical hits and healing, then the bar
 * update, the shader swap, the random walk points and the stat cells those numbers come from. The
 * tests write the baseValue of the stats directly and read back a return value or a public field,
 * so no frame has to run between a call and its check. Where a call changes the entity, the case
 * tables build a fresh one for each row, so no row inherits the health or base damage of the row
 * before.
 */
#include "combat/EntityBase.h"

#include "CombatTestSupport.h"
#include "combat/HPSliderBase.h"
#include "core/ui/UISlider.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

class EntityBaseTest : public CombatTest {};

// outgoing damage

struct DamageCase {
    const char* what;
    // Selects the raw stat: Bullet takes damageBullet, Body takes damageBody and Trap takes
    // neither. The contact row puts 999 in damageBullet to show that the stat not selected has no
    // influence.
    HitSource source;
    int damageBody, damageBullet;
    int damagePercent, damageBoostPercent, damageModifier, hpToDamage;
    int toAir, toGround, toMelee, toRange, toBoss;  // the five target-kind percents
    int expected;
    // The raw stat before any percent, which CalculateDamage leaves in the attacker's baseDamage
    // as a side effect besides returning the total.
    float expectedBase;
};

TEST_F(EntityBaseTest, CalculateDamageSumsEveryBonusAndRoundsHalfToEven) {
    // The percents are summed first and applied once, not multiplied one after another. In the
    // last row 30 - 10 + 12 = 32 %, so 200 becomes 264; chained factors would give about 262.
    const DamageCase cases[] = {
        // the boss percent counts on a hit whatever the victim is
        {"bullet with equipment and boss percents", HitSource::Bullet, 0, 100, 10, 0, 0, 0, 0, 0, 0, 0, 20, 130, 100},
        {"every target-kind percent on every hit", HitSource::Bullet, 0, 100, 0, 0, 0, 0, 1, 2, 3, 4, 5, 115, 100},
        {"a trap contributes nothing", HitSource::Trap, 80, 80, 50, 50, 50, 50, 10, 10, 10, 10, 10, 0, 0},
        {"contact hits use the body damage", HitSource::Body, 40, 999, 25, 0, 0, 0, 0, 0, 0, 0, 0, 50, 40},
        {"12.5 rounds to the even 12", HitSource::Bullet, 0, 25, -50, 0, 0, 0, 0, 0, 0, 0, 0, 12, 25},
        {"13.5 rounds to the even 14", HitSource::Bullet, 0, 27, -50, 0, 0, 0, 0, 0, 0, 0, 0, 14, 27},
        {"boost, modifier and rage on top", HitSource::Bullet, 0, 200, 0, 30, -10, 12, 0, 0, 0, 0, 0, 264, 200},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestEntity& attacker = Entity("Attacker", {0, 0, 0});
        attacker.stats.damageBody.baseValue = c.damageBody;
        attacker.stats.damageBullet.baseValue = c.damageBullet;
        attacker.stats.damagePercent.baseValue = c.damagePercent;
        attacker.stats.damageBoostPercent.baseValue = c.damageBoostPercent;
        attacker.stats.damageModifier.baseValue = c.damageModifier;
        attacker.stats.hpToDamage.baseValue = c.hpToDamage;
        attacker.stats.damageToAirPercent.baseValue = c.toAir;
        attacker.stats.damageToGroundPercent.baseValue = c.toGround;
        attacker.stats.damageToMeleePercent.baseValue = c.toMelee;
        attacker.stats.damageToRangePercent.baseValue = c.toRange;
        attacker.stats.damageToBossPercent.baseValue = c.toBoss;
        // No row expects -1, so a call that failed to write baseDamage would show. This matters
        // most for the trap row, where the expected 0 has to be stored by the call.
        attacker.baseDamage = -1;
        EXPECT_EQ(attacker.CalculateDamage(HitInfo{&attacker, false, c.source}), c.expected);
        EXPECT_EQ(attacker.baseDamage, c.expectedBase);
    }
}

TEST_F(EntityBaseTest, CriticalAmountAddsTheExtraPercentOnTopOfTwice) {
    struct Case {
        int damage, critDamagePercent, expected;
    };
    // The result is twice the damage plus the extra percent of the single damage: 50 at 50 % is
    // 100 + 25 = 125. A fraction is dropped here, not rounded to even: 7 at 50 % is 14 + 3.5 =
    // 17.5 and gives 17. At -100 % the bonus cancels one of the two shares, so 33 stays 33.
    const Case cases[] = {{50, 0, 100}, {50, 50, 125}, {7, 50, 17}, {0, 100, 0}, {33, -100, 33}};
    TestEntity& attacker = Entity("Attacker", {0, 0, 0});
    for (const Case& c : cases) {
        attacker.stats.critDamagePercent.baseValue = c.critDamagePercent;
        EXPECT_EQ(attacker.CritDamage(c.damage), c.expected) << c.damage << " at " << c.critDamagePercent << " %";
    }
}

// healing and the bar

TEST_F(EntityBaseTest, HealStopsAtTheMaximumWithItsPercentBonus) {
    struct Case {
        float health, heal, expected;
    };
    // The maximum is 1000 plus 20 %, so 1200: 1190 + 50 stops there, and a full hero stays at
    // 1200. The halves go to the even number, 502.5 to 502 and 503.5 to 504.
    const Case cases[] = {{990, 20, 1010}, {1190, 50, 1200}, {500, 2.5f, 502}, {500, 3.5f, 504}, {1200, 10, 1200}};
    for (const Case& c : cases) {
        TestEntity& hero = Entity("Hero", {0, 0, 0}, c.health, "Player");
        hero.stats.hp.baseValue = 1000;
        hero.stats.hpPercent.baseValue = 20;
        hero.Heal(c.heal);
        EXPECT_EQ(hero.health, c.expected) << c.health << " + " << c.heal;
    }
}

TEST_F(EntityBaseTest, HealShowsTheRoundedNumberAndPlaysTheHealSound) {
    std::vector<std::pair<int, HitType>> shown;
    // The hook stands in for the HUD. It holds a reference to the local vector, so it must not be
    // called once this test body has ended.
    CombatHooks::createHPChange = [&](engine::Transform&, int damage, HitType type) {
        shown.emplace_back(damage, type);
    };
    TestEntity& hero = Entity("Hero", {0, 0, 0}, 10);
    hero.stats.hp.baseValue = 100;
    // The 4.5 is shown as 4, the even neighbour, and the maximum of 100 is far enough away not to
    // cut the heal.
    hero.Heal(4.5f);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(4, HitType::Healing));
    EXPECT_EQ(CountSound("sfx_15"), 1);
}

TEST_F(EntityBaseTest, ADeadEntityIsNotHealed) {
    int shown = 0;
    CombatHooks::createHPChange = [&](engine::Transform&, int, HitType) { ++shown; };
    TestEntity& monster = Entity("Monster", {0, 0, 0}, 0.5f);
    // Health is still above zero, so it is the dead flag and not the amount left that stops the
    // heal, along with its number and its sound.
    monster.dead = true;
    monster.Heal(50);
    EXPECT_EQ(monster.health, 0.5f);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(sounds.empty());
}

// A bar under a canvas-less object: only its fill matters here.
HPSliderBase& Bar(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateGameObject("Bar");
    HPSliderBase& bar = object.AddComponent<HPSliderBase>();
    engine::GameObject& fill = scene.CreateGameObject("Fill", &object.transform());
    // Wired by hand because no template is loaded here. The behind fill stays unset, so tests
    // using this bar can read the health fill only.
    bar.fillBarHealth = &fill.AddComponent<UISlider>();
    return bar;
}

TEST_F(EntityBaseTest, UpdateHpStoresZeroForNegativeHealthAndFillsAgainstTheRealMaximum) {
    TestEntity& hero = Entity("Hero", {0, 0, 0}, -30, "Player");
    hero.stats.hp.baseValue = 1000;
    // Lifts the maximum to 1200, which tells the two possible divisors apart: 600 / 1200 is 0.5,
    // while dividing by the bare 1000 would give 0.6.
    hero.stats.hpPercent.baseValue = 20;
    HPSliderBase& bar = Bar(scene);
    hero.sliderBase = &bar;
    hero.UpdateHp();
    EXPECT_EQ(hero.health, 0);
    EXPECT_EQ(bar.fillBarHealth->value(), 0);

    // a full hero with a health bonus fills the bar exactly, not past it
    hero.health = 1200;
    hero.UpdateHp();
    EXPECT_FLOAT_EQ(bar.fillBarHealth->value(), 1.0f);
    hero.health = 600;
    hero.UpdateHp();
    EXPECT_FLOAT_EQ(bar.fillBarHealth->value(), 0.5f);
}

TEST_F(EntityBaseTest, AnEntityWithoutABarUpdatesQuietly) {
    // sliderBase is left unset, so UpdateHp has to skip the bar and still raise the -1 to 0.
    TestEntity& boss = Entity("Boss", {0, 0, 0}, -1);
    boss.UpdateHp();
    EXPECT_EQ(boss.health, 0);
}

// helpers

TEST_F(EntityBaseTest, ShaderSwapChangesOnlyTheEntitysOwnMaterial) {
    const auto shared = engine::Material::Create(engine::Shader::Find("Lit"), engine::Color::Red());
    auto make = [&](const char* name) -> TestEntity& {
        engine::GameObject& object = scene.CreateGameObject(name);
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        model.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
        // The component goes on last: the entity's shader is already filled in when AddComponent
        // returns, so the model and its material must exist by then.
        return object.AddComponent<TestEntity>();
    };
    TestEntity& frozen = make("Frozen");
    TestEntity& other = make("Other");
    ASSERT_NE(frozen.shader, nullptr);
    EXPECT_EQ(frozen.shader->name(), "Lit");

    // Both entities and the local handle start from one shared material. The swap has to give this
    // entity its own copy first, or the checks on the other entity and on the shared material
    // would see Ice and white.
    frozen.ChangeShader(engine::Shader::Find("Ice"), engine::Color::White());
    EXPECT_EQ(frozen.GetMaterial()->shader().name(), "Ice");
    EXPECT_EQ(frozen.GetMaterial()->color(), engine::Color::White());
    EXPECT_EQ(other.GetMaterial()->shader().name(), "Lit");
    EXPECT_EQ(shared->shader().name(), "Lit");
    EXPECT_EQ(shared->color(), engine::Color::Red());

    // put back from the cached shader
    frozen.ChangeShader(frozen.shader, engine::Color::White());
    EXPECT_EQ(frozen.GetMaterial()->shader().name(), "Lit");
}

TEST_F(EntityBaseTest, AnEntityWithoutAModelHasNoMaterialToSwap) {
    TestEntity& plain = Entity("Plain", {0, 0, 0});
    EXPECT_EQ(plain.shader, nullptr);
    EXPECT_EQ(plain.GetMaterial(), nullptr);
    plain.ChangeShader(engine::Shader::Find("Ice"), engine::Color::White());  // nothing to change, no crash
}

class RandomPointTest : public EntityBaseTest {
protected:
    // Builds a collider under the room, so that it is part of what the surface bakes. The layer
    // decides its role: the blockers mask below picks out Wall and Obstacle, not Ground.
    engine::BoxCollider& Box(engine::Transform* parent, const char* name, engine::Vector3 at, engine::Vector3 size,
                             const char* layer) {
        engine::GameObject& object = scene.CreateGameObject(name, parent);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(RandomPointTest, ARoomWithoutWalkableFloorGivesTheCentreAtOnce) {
    TestEntity& monster = Entity("Monster", {0, 0, 0});
    const engine::Vector3 centre(2, 0, 3);
    // No navigation mesh was built, so there is nothing to sample and the centre comes back
    // unchanged, even though it lies nearer than the minimum of 1.
    EXPECT_EQ(monster.GetRandomPoint(centre, 4, 1), centre);
}

TEST_F(RandomPointTest, PointsHonourTheMinimumAndKeepClearOfObstacles) {
    engine::GameObject& room = scene.CreateGameObject("Room");
    auto& surface = room.AddComponent<engine::NavMeshSurface>();
    surface.agentRadius = 0.3f;
    // One unit high and centred at -0.5, so its top lies at y = 0. It reaches 5.5 to each side,
    // which leaves the whole 3-unit ring on walkable floor.
    Box(&room.transform(), "Floor", {0, -0.5f, 0}, {11, 1, 11}, "Ground");
    // Spans x from 1.5 to 2.5 and so cuts into the ring between 2 and 3 where the points are
    // drawn. Without it the clearance check below would have nothing to hit.
    Box(&room.transform(), "Rock", {2, 0.5f, 0}, {1, 1, 1}, "Obstacle");
    ASSERT_TRUE(surface.BuildNavMesh());

    TestEntity& monster = Entity("Monster", {0, 0, 0});
    const std::uint32_t blockers = engine::Layers::GetMask({"Wall", "Obstacle"});
    // The points are random, so one draw proves little; forty give the rock a fair chance of being
    // in the way.
    for (int i = 0; i < 40; ++i) {
        // The second argument is the largest distance and the third the smallest. Both bounds are
        // checked on the floor plane with a tolerance of 0.1.
        const engine::Vector3 p = monster.GetRandomPoint({0, 0, 0}, 3, 2);
        const float flat = std::hypot(p.x, p.z);
        EXPECT_GE(flat, 2.0f - 0.1f) << "too near: " << p.x << ", " << p.z;
        EXPECT_LE(flat, 3.0f + 0.1f);
        EXPECT_FALSE(engine::Physics::CheckSphere(p, EntityBase::randomPointClearance, blockers));
    }
}

TEST_F(EntityBaseTest, ValueCellsNotifyOnlyThroughAddAndAddPercent) {
    ValueBase cell;
    cell.baseValue = 50;
    int changes = 0;
    cell.onValueChanged = [&] { ++changes; };
    // Overwrites 50 with 40 without calling back, so listeners hear nothing of it. The two later
    // calls notify once each: 40 + 5 = 45, then 45 + 4 = 49.
    cell.SetValue(40);
    EXPECT_EQ(changes, 0);
    cell.Add(5);
    EXPECT_EQ(cell.Value(), 45);
    cell.AddPercent(10);  // 4.5 -> 4 (halves to even)
    EXPECT_EQ(cell.Value(), 49);
    EXPECT_EQ(changes, 2);
    ValueBase silent;
    silent.Add(3);  // no callback set
    EXPECT_EQ(silent.Value(), 3);
}

TEST_F(EntityBaseTest, StatsClearZeroesEveryCell) {
    Stats stats;
    int n = 1;
    // Numbers the cells from 1 in table order, so every cell is non-zero before Clear. The first
    // and last cells then pin both ends of the table: the last one can hold cellCount only if the
    // table has that many entries.
    for (ValueBase Stats::*cell : Stats::Cells()) (stats.*cell).baseValue = n++;
    EXPECT_EQ(stats.bulletId.baseValue, 1);
    EXPECT_EQ(stats.invinvibilityStar.baseValue, Stats::cellCount);
    stats.Clear();
    for (ValueBase Stats::*cell : Stats::Cells()) EXPECT_EQ((stats.*cell).baseValue, 0);
}

}  // namespace
