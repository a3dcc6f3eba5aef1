/*
 * Checks the damage arithmetic with worked tables: what a hero loses to a hit, when a roll is
 * critical, what health a monster keeps and what bonus a shooter gets against a kind of victim.
 * The first three work on plain values and need no scene. The hero's intake draws its dodge roll
 * from a function passed in, so each row fixes the roll and the test can count the draws. The
 * bonus is read off a real entity, so that test runs on the scene fixture.
 */
#include "combat/DamagePipeline.h"

#include "CombatTestSupport.h"
#include "combat/Stats.h"

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;
using Defence = DamagePipeline::HeroDefence;

// The hero of these cases: 5 flat and 10 % off contact hits, 3 flat and 20 % off projectile and trap hits, 10 %
// resistance, 4 off while standing.
Stats HeroStats() {
    // Only the base values are set; a stat not named here keeps its default, so the expected
    // amounts below follow from these six numbers.
    Stats s;
    s.collisionReduce.baseValue = 5;
    s.collisionReducePercent.baseValue = 10;
    s.projectileReduce.baseValue = 3;
    s.projectileReducePercent.baseValue = 20;
    s.damageResist.baseValue = 10;
    s.staticReduce.baseValue = 4;
    return s;
}

// One row of the hero's intake: roll is what the dodge draw returns, amount is the health to be
// lost and shown is how the hit is displayed. A Defence left as {} means standing, vulnerable,
// without perks and without dodge.
struct IntakeCase {
    const char* what;
    int damage;
    HitSource source;
    Defence defence;
    float roll;
    int amount;
    HitType shown;
};

TEST(DamagePipelineTest, HeroIntakeAppliesInvulnerabilityDodgeAndReductions) {
    const Stats hero = HeroStats();
    // Each percent is taken from the incoming damage, not from what earlier reductions left, and
    // is cut to a whole number by itself. For 19 on contact while moving, 10 % is 1.9 and counts
    // as 1 twice: 19 - (5 + 1) - 1 = 12. The contact perk makes 10 % into 30 %: 100 - (5 + 30) -
    // 10 - 4 = 51. A trap at 100 % dodge neither misses nor is reduced, so 60 stays 60.
    const IntakeCase cases[] = {
        // 100 - (5 + 10) - 10 - 4
        {"contact, standing", 100, HitSource::Body, {}, 0.5f, 71, HitType::Normal},
        {"contact, moving", 100, HitSource::Body, {.isMoving = true}, 0.5f, 75, HitType::Normal},
        // 100 - (3 + 20) - 10 - 4
        {"projectile, standing", 100, HitSource::Bullet, {}, 0.5f, 63, HitType::Normal},
        {"projectile, moving", 100, HitSource::Bullet, {.isMoving = true}, 0.5f, 67, HitType::Normal},
        {"trap, like a projectile", 100, HitSource::Trap, {}, 0.5f, 63, HitType::Normal},
        // the low-health perks add their percent to the source's reduction
        {"contact perk", 100, HitSource::Body, {.meleeDamageReducePercent = 20}, 0.5f, 51, HitType::Normal},
        {"projectile perk", 100, HitSource::Bullet, {.projectileDamageReducePercent = 20}, 0.5f, 43, HitType::Normal},
        {"a tiny hit still costs 1", 2, HitSource::Body, {}, 0.5f, 1, HitType::Normal},
        {"percents truncate", 19, HitSource::Body, {.isMoving = true}, 0.5f, 12, HitType::Normal},
        {"invulnerable", 100, HitSource::Bullet, {.invincible = true}, 0.0f, 0, HitType::Invincible},
        {"invulnerable to traps too", 60, HitSource::Trap, {.invincible = true}, 0.0f, 0, HitType::Invincible},
        {"dodge 100 %: contact misses", 100, HitSource::Body, {.dodgePercent = 100}, 0.9999f, 0, HitType::Miss},
        {"dodge 100 %: projectile misses", 100, HitSource::Bullet, {.dodgePercent = 100}, 0.9999f, 0, HitType::Miss},
        {"dodge 100 %: a trap lands in full", 60, HitSource::Trap, {.dodgePercent = 100}, 0.9999f, 60, HitType::Normal},
        {"dodge 0 % never dodges", 100, HitSource::Bullet, {.dodgePercent = 0}, 0.0f, 63, HitType::Normal},
        {"dodge 30 %: roll 0.29 dodges", 100, HitSource::Bullet, {.dodgePercent = 30}, 0.29f, 0, HitType::Miss},
        {"dodge 30 %: roll 0.30 lands", 100, HitSource::Bullet, {.dodgePercent = 30}, 0.30f, 63, HitType::Normal},
    };
    for (const IntakeCase& c : cases) {
        int rolls = 0;
        // The roll comes through a callback so that the number of draws can be checked. A trap hit
        // draws one too, although it cannot be dodged; an invulnerable hero must leave the random
        // sequence untouched.
        const auto intake = DamagePipeline::HeroIntake(c.damage, c.source, hero, c.defence, [&] {
            ++rolls;
            return c.roll;
        });
        EXPECT_EQ(intake.amount, c.amount) << c.what;
        EXPECT_EQ(intake.shownAs, c.shown) << c.what;
        // no dodge roll is drawn for an invulnerable hero
        EXPECT_EQ(rolls, c.defence.invincible ? 0 : 1) << c.what;
    }
}

TEST(DamagePipelineTest, CriticalRollBoundaries) {
    struct Case {
        float roll;
        int chance;
        bool critical;
    };
    // The comparison is strict: a roll of 0.25 against 25 % fails and 0.2499 passes. Therefore 0 %
    // fails even at a roll of 0, 100 % passes for rolls just below 1, and a negative chance acts
    // like 0.
    const Case cases[] = {{0.0f, 0, false},   {0.9999999f, 100, true}, {0.0f, 100, true},
                          {0.25f, 25, false}, {0.2499f, 25, true},     {0.5f, -10, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(DamagePipeline::IsCritical(c.roll, c.chance), c.critical) << c.roll << " against " << c.chance;
    }
}

TEST(DamagePipelineTest, MonsterHealthNeverGoesBelowZero) {
    struct Case {
        float health;
        int amount;
        float after;
    };
    // A hit larger than the health takes whole points only, so a fraction survives: 10.5 hit for
    // 12 loses 10 and keeps 0.5, and 0.75 hit for 5 loses nothing.
    const Case cases[] = {{100, 30, 70}, {30, 30, 0}, {10.5f, 12, 0.5f}, {0.75f, 5, 0.75f}, {50, 0, 50}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DamagePipeline::MonsterHealthAfter(c.health, c.amount), c.after)
            << c.health << " - " << c.amount;
    }
}

class TargetKindTest : public CombatTest {};

TEST_F(TargetKindTest, BonusFollowsTheVictimsKindWithTruncatedPercents) {
    Stats shooter;
    shooter.damageToAir.baseValue = 10;
    shooter.damageToAirPercent.baseValue = 55;  // 10 + 5
    shooter.damageToGround.baseValue = 7;
    shooter.damageToGroundPercent.baseValue = 10;  // 7 + 0
    shooter.damageToMelee.baseValue = 20;
    shooter.damageToMeleePercent.baseValue = 50;  // 20 + 10
    shooter.damageToRange.baseValue = 3;          // 3
    shooter.damageToBoss.baseValue = 100;
    shooter.damageToBossPercent.baseValue = 25;  // 125
    // The shooter's bonuses are worked out once into cells and then reused for each victim; a
    // later change to the stats would need new cells.
    const auto cells = DamagePipeline::KindCells::Of(shooter);

    struct Case {
        bool fly, melee, boss;
        int bonus;
    };
    // A victim counts as air or ground, plus melee or ranged, plus boss if it is one. No flag set
    // gives ground 7 + ranged 3 = 10, flying gives 15 + 3 = 18, melee on the ground gives 7 + 30 =
    // 37, and all three flags give 15 + 30 + 125 = 170.
    const Case cases[] = {
        {false, false, false, 10}, {true, false, false, 18}, {false, true, false, 37}, {true, true, true, 170}};
    for (const Case& c : cases) {
        TestEntity& victim = Entity("Victim", {0, 0, 0});
        victim.isFly = c.fly;
        victim.isMelee = c.melee;
        victim.isBoss = c.boss;
        EXPECT_EQ(DamagePipeline::TargetKindBonus(cells, victim), c.bonus) << c.fly << c.melee << c.boss;
    }
}

}  // namespace
