/*
 * Computes hit amounts without changing either side: it reads stat cells and returns numbers for
 * the caller to apply. KindCells::Of copies the shooter's cells, so TargetKindBonus works from the
 * values at that moment even if the stats change later. Sums are kept in 64 bits and clamped to
 * int only at the end.
 */
#include "combat/DamagePipeline.h"

#include "combat/EntityBase.h"
#include "combat/Stats.h"
#include "core/Rounding.h"

#include <cmath>
#include <cstdint>

namespace {
// value x percent / 100 in 64-bit integers, truncating toward zero.
std::int64_t PercentOf(std::int64_t value, int percent) { return value * percent / 100; }

// The percent scales the flat cell, not the hit: 15 with 30 % gives 15 + 4 = 19, and a flat cell
// of 0 gives 0 whatever the percent.
std::int64_t Pair(int flat, int percent) { return flat + PercentOf(flat, percent); }
}  // namespace

DamagePipeline::KindCells DamagePipeline::KindCells::Of(const Stats& stats) {
    KindCells cells;
    cells.air = stats.damageToAir.baseValue;
    cells.airPercent = stats.damageToAirPercent.baseValue;
    cells.ground = stats.damageToGround.baseValue;
    cells.groundPercent = stats.damageToGroundPercent.baseValue;
    cells.melee = stats.damageToMelee.baseValue;
    cells.meleePercent = stats.damageToMeleePercent.baseValue;
    cells.range = stats.damageToRange.baseValue;
    cells.rangePercent = stats.damageToRangePercent.baseValue;
    cells.boss = stats.damageToBoss.baseValue;
    cells.bossPercent = stats.damageToBossPercent.baseValue;
    return cells;
}

int DamagePipeline::TargetKindBonus(const KindCells& shooter, const EntityBase& victim) {
    std::int64_t bonus =
        victim.isFly ? Pair(shooter.air, shooter.airPercent) : Pair(shooter.ground, shooter.groundPercent);
    bonus += victim.isMelee ? Pair(shooter.melee, shooter.meleePercent) : Pair(shooter.range, shooter.rangePercent);
    if (victim.isBoss) bonus += Pair(shooter.boss, shooter.bossPercent);
    return Rounding::ClampToInt(bonus);
}

bool DamagePipeline::IsCritical(float roll, int critChancePercent) {
    // Strictly less: at a chance of 25, a roll of 0.25 gives 25 < 25 and is not critical.
    return roll * 100.0f < static_cast<float>(critChancePercent);
}

int DamagePipeline::HeroReducedAmount(int damage, HitSource source, const Stats& hero, const HeroDefence& defence) {
    const std::int64_t d = damage;
    const std::int64_t reduction =
        source == HitSource::Body
            ? hero.collisionReduce.baseValue + PercentOf(d, hero.collisionReducePercent.baseValue) +
                  PercentOf(d, defence.meleeDamageReducePercent)
            : hero.projectileReduce.baseValue + PercentOf(d, hero.projectileReducePercent.baseValue) +
                  PercentOf(d, defence.projectileDamageReducePercent);
    // Each percent is taken from the full hit, not from what the others leave. A projectile hit of
    // 100 with 5 flat, 10 % and 20 % resistance gives 100 - 15 - 20 = 65; a standing reduction of
    // 3 makes it 62.
    std::int64_t amount = d - reduction - PercentOf(d, hero.damageResist.baseValue);
    if (!defence.isMoving) amount -= hero.staticReduce.baseValue;
    return Rounding::ClampToInt(std::max<std::int64_t>(amount, 1));
}

float DamagePipeline::MonsterHealthAfter(float health, int amount) {
    // Keeps the fraction: health 10.5 hit for 20 ends at 0.5, not at 0.
    if (static_cast<float>(amount) > health) return health - std::trunc(health);
    return health - static_cast<float>(amount);
}
