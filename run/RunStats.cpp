/*
 * Builds the stat blocks for the hero and for monsters as plain calculations with no state kept
 * between calls. The hero's values combine his row with equipment and talent sums looked up by
 * stat id; a monster's combine its row with the room's stage bonuses. Sums run in 64 bits through
 * the saturating helpers and are clamped to int at the end, so extreme input sticks at a limit
 * instead of wrapping round.
 */
#include "run/RunStats.h"

#include "core/ConfigRun.h"
#include "core/Rounding.h"

#include <cstdint>
#include <limits>

namespace {

using Wide = std::int64_t;

// A sum can overflow only when both terms have the same sign, so the sign of b alone tells which
// limit to return.
Wide Add(Wide a, Wide b) {
    Wide sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<Wide>::max() : std::numeric_limits<Wide>::min();
    }
    return sum;
}

// On overflow the signs pick the limit: unlike signs give the minimum, like signs the maximum.
Wide Multiply(Wide a, Wide b) {
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<Wide>::min() : std::numeric_limits<Wide>::max();
    }
    return product;
}

// base + base x talentOfBase / 100 + equip + equip x talentOfEquip / 100 + talentFlat, times the multiplier.
int Compose(int base, int equip, int talentOfBase, int talentOfEquip, int talentFlat, int multiplier) {
    // With base 200, equip 50, talents 10 and 20 percent, flat 5 and multiplier 1: 200 + 20 + 50 +
    // 10 + 5 = 285. Each percentage is cut to a whole number on its own before it is added.
    Wide sum = base;
    sum = Add(sum, Multiply(base, talentOfBase) / 100);
    sum = Add(sum, equip);
    sum = Add(sum, Multiply(equip, talentOfEquip) / 100);
    sum = Add(sum, talentFlat);
    return Rounding::ClampToInt(Multiply(sum, multiplier));
}

// base + trunc(base x (percent / 100)) in single precision, as the monster table's damage bonuses are applied.
int WithFloatBonus(int base, float factor) {
    // A base of 15 with factor 0.25 gives a bonus of 3.75, cut to 3, so 18.
    return Rounding::ClampToInt(Add(base, Rounding::TruncateToInt(static_cast<float>(base) * factor)));
}

}  // namespace

Stats RunStats::Hero(int heroHp, int heroDamage, const StatSource& equip, const StatSource& talent,
                     const Switches& switches) {
    // An empty source counts as 0 for every id, so a hero without equipment or talents needs no
    // special case.
    const auto E = [&equip](int id) { return equip ? equip(id) : 0; };
    const auto T = [&talent](int id) { return talent ? talent(id) : 0; };
    const int ofBase = T(statTalentOfBase);
    const int ofEquip = T(statTalentOfEquip);

    Stats stats;
    stats.hp.baseValue = Compose(heroHp, E(statHp), ofBase, ofEquip, T(statHp), switches.maxHp ? 1000 : 1);
    stats.hpPercent.baseValue = E(16);
    stats.potionRegenHp.baseValue = T(17);
    stats.potionRegenHpPercent.baseValue = E(18);
    stats.lvlUpHp.baseValue = T(33);  // 33 from talents; from equipment it is the attack speed
    // Equipment adds to a starting value of 100: a sum of 20 gives 120.
    stats.attackSpeedPercent.baseValue = Rounding::ClampToInt(Add(100, E(33)));
    stats.critDamagePercent.baseValue = E(35);
    stats.critChancePercent.baseValue = Rounding::ClampToInt(Add(10, E(36)));
    // maxDamage is tested first and wins when both switches are on.
    const int damageFactor = switches.maxDamage ? 100 : switches.noDamageMode ? 0 : 1;
    stats.damageBullet.baseValue = Compose(heroDamage, E(statDamage), ofBase, ofEquip, T(statDamage), damageFactor);
    // stats 2 .. 14, in cell order
    ValueBase Stats::*const ranged[] = {
        &Stats::damagePercent,        &Stats::damageBoostPercent, &Stats::damageModifier,        &Stats::damageToAir,
        &Stats::damageToAirPercent,   &Stats::damageToGround,     &Stats::damageToGroundPercent, &Stats::damageToMelee,
        &Stats::damageToMeleePercent, &Stats::damageToRange,      &Stats::damageToRangePercent,  &Stats::damageToBoss,
        &Stats::damageToBossPercent};
    // The id steps along with the array, so the array's order is the mapping: damageToAir, fourth
    // in it, reads id 5. Moving an entry shifts the stats of its neighbours.
    int id = 2;
    for (ValueBase Stats::*cell : ranged) (stats.*cell).baseValue = E(id++);
    stats.damageResist.baseValue = E(23);
    stats.staticReduce.baseValue = T(24);
    stats.collisionReduce.baseValue = T(25);
    stats.collisionReducePercent.baseValue = E(26);
    stats.projectileReducePercent.baseValue = E(27);
    return stats;
}

Stats RunStats::Monster(const Config::MonsterBase& row, const Config::StageBase* stage, const Switches& switches) {
    Stats stats;
    stats.bulletId.baseValue = row.bulletID;
    // the health bonus counts in whole hundreds: 150 doubles, 99 changes nothing
    const Wide hundreds = stage ? stage->maxHp / 100 : 0;
    // A base of 300 with a stage maxHp of 250 counts two hundreds: 300 + 600 = 900.
    stats.hp.baseValue = Rounding::ClampToInt(Add(row.baseHp, Multiply(row.baseHp, hundreds)));
    // Zeroes both damage values below and leaves health alone.
    const int q = switches.noDamageMode || switches.dumbEnemies ? 0 : 1;
    // Unlike health, damage keeps the part below a hundred: bodyHit 50 on a base of 15 adds 7,
    // giving 22.
    const float bodyFactor = stage ? static_cast<float>(stage->bodyHit) / 100.0f : 0.0f;
    const float rangeFactor = stage ? static_cast<float>(stage->attack) / 100.0f : 0.0f;
    stats.damageBody.baseValue = q * WithFloatBonus(row.baseMeleeDmg, bodyFactor);
    stats.damageBullet.baseValue = q * WithFloatBonus(row.baseRangeDmg, rangeFactor);
    return stats;
}
