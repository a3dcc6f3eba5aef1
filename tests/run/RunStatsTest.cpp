/*
 * Checks the arithmetic that turns table rows, equipment and talents into the starting stats of
 * heroes and monsters. Hero reads equipment and talents through two functions from stat id to
 * amount, which From builds out of small maps. Monster takes its row and an optional stage row
 * whose percentages scale it. Both take the developer switches last, and {} leaves them off. The
 * expected values are whole numbers, so the order of operations and the direction of rounding show
 * in them.
 */
#include "run/RunStats.h"

#include "core/ConfigRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

// An id missing from the map counts as 0, so a test lists just the stats it cares about. The map
// is moved into the lambda, which lets the source outlive the argument it was built from.
RunStats::StatSource From(std::map<int, int> values) {
    return [values = std::move(values)](int id) {
        const auto found = values.find(id);
        return found == values.end() ? 0 : found->second;
    };
}

TEST(RunStats, HeroWithNothingEquippedHasItsRowValues) {
    const Stats stats = RunStats::Hero(600, 40, From({}), From({}), {});
    EXPECT_EQ(stats.hp.baseValue, 600);
    EXPECT_EQ(stats.damageBullet.baseValue, 40);
    EXPECT_EQ(stats.attackSpeedPercent.baseValue, 100);
    EXPECT_EQ(stats.critChancePercent.baseValue, 10);
    EXPECT_EQ(stats.bulletId.baseValue, 0);
    // Walks the cells through member pointers, so a cell newly added to Stats::Cells() must start
    // at 0 or be named among the exceptions.
    for (ValueBase Stats::*cell : Stats::Cells()) {
        if (cell == &Stats::hp || cell == &Stats::damageBullet || cell == &Stats::attackSpeedPercent ||
            cell == &Stats::critChancePercent) {
            continue;
        }
        EXPECT_EQ((stats.*cell).baseValue, 0);
        EXPECT_FALSE((stats.*cell).onValueChanged);
    }
}

// Talent 40 is a percentage of the hero's own values, 41 of the equipment's flat values; each product is formed
// before the division.
TEST(RunStats, HeroHealthAndDamageComposeRowEquipmentAndTalents) {
    // With talent 40 at 10, health is 600 + 200 + 600 x 10 / 100 = 860. With talent 41 at 50 it is
    // 600 + 200 + 200 x 50 / 100 = 900. Flat talents are added unscaled: 600 + 200 + 30 = 830.
    // Dividing first would lose small percentages, as 3 / 100 is already 0 in whole numbers.
    const struct {
        int h, d;
        std::map<int, int> equip, talent;
        int hp, damage;
    } cases[] = {
        {600, 40, {{15, 200}, {1, 20}}, {}, 800, 60},
        {600, 40, {{15, 200}, {1, 20}}, {{40, 10}}, 860, 64},
        {600, 40, {{15, 200}, {1, 20}}, {{41, 50}}, 900, 70},
        {600, 40, {{15, 200}, {1, 20}}, {{15, 30}, {1, 5}}, 830, 65},
        {333, 33, {{15, 33}, {1, 3}}, {{40, 3}, {41, 3}}, 375, 36},  // 9.99 -> 9, 0.99 -> 0, 0.09 -> 0
        {600, 40, {{15, -150}}, {{41, 1}}, 449, 40},                 // -150 x 1 / 100 = -1, toward zero
    };
    for (const auto& c : cases) {
        const Stats stats = RunStats::Hero(c.h, c.d, From(c.equip), From(c.talent), {});
        EXPECT_EQ(stats.hp.baseValue, c.hp);
        EXPECT_EQ(stats.damageBullet.baseValue, c.damage);
    }
}

TEST(RunStats, HeroCellsTakeTheirStatIds) {
    // The offsets make each result name its origin: 1016 is id 16 of the equipment, 2017 is id 17
    // of the talents. The talents stop at 39, which leaves out the percentages 40 and 41.
    std::map<int, int> equip;
    for (int id = 1; id <= 41; ++id) equip[id] = 1000 + id;
    std::map<int, int> talent;
    for (int id = 1; id <= 39; ++id) talent[id] = 2000 + id;
    const Stats s = RunStats::Hero(0, 0, From(equip), From(talent), {});
    EXPECT_EQ(s.hpPercent.baseValue, 1016);
    EXPECT_EQ(s.potionRegenHp.baseValue, 2017);
    EXPECT_EQ(s.potionRegenHpPercent.baseValue, 1018);
    EXPECT_EQ(s.lvlUpHp.baseValue, 2033);             // 33 of the talents
    // The base of 100 is added to the equipment's 1033. Critical chance below likewise adds its
    // base of 10 to 1036.
    EXPECT_EQ(s.attackSpeedPercent.baseValue, 1133);  // 33 of the equipment
    EXPECT_EQ(s.critDamagePercent.baseValue, 1035);
    EXPECT_EQ(s.critChancePercent.baseValue, 1046);
    EXPECT_EQ(s.damagePercent.baseValue, 1002);
    EXPECT_EQ(s.damageModifier.baseValue, 1004);
    EXPECT_EQ(s.damageToGroundPercent.baseValue, 1008);
    EXPECT_EQ(s.damageToBossPercent.baseValue, 1014);
    EXPECT_EQ(s.damageResist.baseValue, 1023);
    EXPECT_EQ(s.staticReduce.baseValue, 2024);
    EXPECT_EQ(s.collisionReduce.baseValue, 2025);
    EXPECT_EQ(s.collisionReducePercent.baseValue, 1026);
    EXPECT_EQ(s.projectileReducePercent.baseValue, 1027);
}

TEST(RunStats, DeveloperSwitchesScaleTheHeroAndSaturate) {
    const auto equip = From({{15, 100}, {1, 10}});
    // The switch multiplies the finished sum and not the row alone: (600 + 100) x 1000 = 700000.
    // Damage is scaled by 100: (40 + 10) x 100 = 5000.
    EXPECT_EQ(RunStats::Hero(600, 40, equip, From({}), {.maxHp = true}).hp.baseValue, 700000);
    EXPECT_EQ(RunStats::Hero(600, 40, equip, From({}), {.maxDamage = true}).damageBullet.baseValue, 5000);
    EXPECT_EQ(RunStats::Hero(600, 40, equip, From({}), {.noDamageMode = true}).damageBullet.baseValue, 0);
    // maxDamage wins over noDamageMode
    EXPECT_EQ(
        RunStats::Hero(600, 40, equip, From({}), {.maxDamage = true, .noDamageMode = true}).damageBullet.baseValue,
        5000);
    // INT_MAX squared, about 4.6e18, still fits in 64 bits, but a hundredth of it times 1000 does
    // not. Widening alone is therefore not enough for health: the sum has to be capped before
    // maxHp scales it.
    const Stats huge = RunStats::Hero(INT_MAX, INT_MAX, From({{15, INT_MAX}}), From({{40, INT_MAX}}), {.maxHp = true});
    EXPECT_EQ(huge.hp.baseValue, INT_MAX);
    EXPECT_EQ(huge.damageBullet.baseValue, INT_MAX);
}

TEST(RunStats, MonsterHealthScalesInWholeHundredsAndDamageInFloats) {
    Config::MonsterBase row;
    row.baseHp = 120;
    row.baseMeleeDmg = 33;
    row.baseRangeDmg = 50;
    row.bulletID = 7;
    // Health grows by whole hundreds: 99 adds nothing, 150 counts as 100 and gives 240, and -100
    // leaves 0. For damage the bonus is cut toward zero and then added. At -50, 33 x -0.5 = -16.5
    // becomes -16 and leaves 17, where cutting the finished 16.5 would give 16.
    const struct {
        int maxHp, bodyHit, attack;
        int hp, body, bullet;
    } cases[] = {
        {0, 0, 0, 120, 33, 50},   {99, 10, 10, 120, 36, 55},   {100, 0, 0, 240, 33, 50}, {150, 50, 50, 240, 49, 75},
        {250, 0, 0, 360, 33, 50}, {-100, -50, -50, 0, 17, 25}, {0, 33, 33, 120, 43, 66},  // 33 x 0.33 = 10.89 -> 10, 50
                                                                                          // x 0.33 = 16.5 -> 16
    };
    for (const auto& c : cases) {
        Config::StageBase stage;
        stage.maxHp = c.maxHp;
        stage.bodyHit = c.bodyHit;
        stage.attack = c.attack;
        const Stats s = RunStats::Monster(row, &stage, {});
        EXPECT_EQ(s.hp.baseValue, c.hp) << c.maxHp;
        EXPECT_EQ(s.damageBody.baseValue, c.body) << c.bodyHit;
        EXPECT_EQ(s.damageBullet.baseValue, c.bullet) << c.attack;
        EXPECT_EQ(s.bulletId.baseValue, 7);
        EXPECT_EQ(s.damageBoostPercent.baseValue, 0);
    }
}

TEST(RunStats, MonsterOutsideTheStageTableHasBareValuesAndSwitchesSilenceIt) {
    Config::MonsterBase row;
    row.baseHp = 80;
    row.baseMeleeDmg = 30;
    row.baseRangeDmg = 20;
    // A null stage is valid input and means no scaling.
    const Stats bare = RunStats::Monster(row, nullptr, {});
    EXPECT_EQ(bare.hp.baseValue, 80);
    EXPECT_EQ(bare.damageBody.baseValue, 30);
    EXPECT_EQ(bare.damageBullet.baseValue, 20);
    // Either switch alone silences both body and bullet damage. Health keeps its 80, so the
    // monster is no easier to kill.
    for (const RunStats::Switches quiet :
         {RunStats::Switches{.noDamageMode = true}, RunStats::Switches{.dumbEnemies = true}}) {
        const Stats s = RunStats::Monster(row, nullptr, quiet);
        EXPECT_EQ(s.hp.baseValue, 80);
        EXPECT_EQ(s.damageBody.baseValue, 0);
        EXPECT_EQ(s.damageBullet.baseValue, 0);
    }
}

}  // namespace
