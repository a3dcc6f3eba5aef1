/*
 * Lets the named cells be walked as one list and derives the maximum health from two of them.
 * Cells returns pointers to members, not to values, so one constant table serves every Stats
 * object: a caller binds an entry to an object with .* or ->*, as Clear does with this. MaxHealth
 * reads its cells afresh at each call and stores nothing, so a change to either one shows at the
 * next call.
 */
#include "combat/Stats.h"

#include <cstdint>
#include <limits>

// An entry's index is its place among the header's declarations: bulletId is 0, hp is 1 and
// invinvibilityStar is 67. A new cell needs an entry here at the same place and a higher
// cellCount. One entry too many does not compile, but one too few does: the array's tail is then
// filled with null member pointers, and Clear would write through one, which is undefined
// behaviour.
const std::array<ValueBase Stats::*, Stats::cellCount>& Stats::Cells() {
    // The table exists once and lasts until the program ends, so callers can hold the returned
    // reference without copying it.
    static const std::array<ValueBase Stats::*, cellCount> cells = {&Stats::bulletId,
                                                                    &Stats::hp,
                                                                    &Stats::hpPercent,
                                                                    &Stats::potionRegenHp,
                                                                    &Stats::potionRegenHpPercent,
                                                                    &Stats::lvlUpHp,
                                                                    &Stats::lvlUpHpPercent,
                                                                    &Stats::angelRegenHp,
                                                                    &Stats::angelRegenHpPercent,
                                                                    &Stats::hpToAttackSpeed,
                                                                    &Stats::hpToDodge,
                                                                    &Stats::hpToDamage,
                                                                    &Stats::hptoCrit,
                                                                    &Stats::hpToPotionRegenHpPercent,
                                                                    &Stats::attackSpeedPercent,
                                                                    &Stats::dodgePercent,
                                                                    &Stats::critDamagePercent,
                                                                    &Stats::critChancePercent,
                                                                    &Stats::damageBody,
                                                                    &Stats::damageBullet,
                                                                    &Stats::damagePercent,
                                                                    &Stats::damageBoostPercent,
                                                                    &Stats::damageModifier,
                                                                    &Stats::damageToAir,
                                                                    &Stats::damageToAirPercent,
                                                                    &Stats::damageToGround,
                                                                    &Stats::damageToGroundPercent,
                                                                    &Stats::damageToMelee,
                                                                    &Stats::damageToMeleePercent,
                                                                    &Stats::damageToRange,
                                                                    &Stats::damageToRangePercent,
                                                                    &Stats::damageToBoss,
                                                                    &Stats::damageToBossPercent,
                                                                    &Stats::damageResist,
                                                                    &Stats::staticReduce,
                                                                    &Stats::collisionReduce,
                                                                    &Stats::collisionReducePercent,
                                                                    &Stats::projectileReduce,
                                                                    &Stats::projectileReducePercent,
                                                                    &Stats::knockBack,
                                                                    &Stats::extraSkill,
                                                                    &Stats::timeReward,
                                                                    &Stats::heroPowerUpPercent,
                                                                    &Stats::enhanceEquipmentPercent,
                                                                    &Stats::rebornCount,
                                                                    &Stats::rebornHpPercent,
                                                                    &Stats::itemDropChance,
                                                                    &Stats::potionDropChance,
                                                                    &Stats::bonusExpPercent,
                                                                    &Stats::bonusGoldPercent,
                                                                    &Stats::ricochet,
                                                                    &Stats::multishot,
                                                                    &Stats::frontArrow,
                                                                    &Stats::diagonalArrows,
                                                                    &Stats::sideArrows,
                                                                    &Stats::rearArrows,
                                                                    &Stats::piercingShot,
                                                                    &Stats::headshot,
                                                                    &Stats::bouncyWall,
                                                                    &Stats::returnBullet,
                                                                    &Stats::bloodThirst,
                                                                    &Stats::weaponReturnDamage,
                                                                    &Stats::reboundHitDmgReducePercent,
                                                                    &Stats::bulletEjectDmgReducePercent,
                                                                    &Stats::ricochetDmgReducePercent,
                                                                    &Stats::killMonsterLessHpPercent,
                                                                    &Stats::killMonsterLessHp,
                                                                    &Stats::invinvibilityStar};
    return cells;
}

// Zero is not a neutral value for each cell: attackSpeedPercent drops to 0 although 100 is the
// normal rate, and MaxHealth returns 0 until hp is filled again. The cells must be refilled before
// the entity is used.
void Stats::Clear() {
    // Only baseValue is assigned; putting a fresh ValueBase in the cell would also wipe the
    // callbacks it carries.
    for (ValueBase Stats::*cell : Cells()) (this->*cell).baseValue = 0;
}

// The bonus is truncated toward zero on its own, then added: hp 105 with 25 percent gives 2625 /
// 100 = 26, so 131, and with -25 percent it gives -26, so 79. Folding both into one product, 105 x
// 75 / 100, would give 78 instead. A percent below -100 makes the result negative, as nothing here
// holds it at 0.
int Stats::MaxHealth() const {
    // Held in 64 bits so that the product and the sum below are exact for any pair of int values.
    const std::int64_t base = hp.baseValue;
    // Multiplying comes first, since 25 / 100 alone would truncate to 0 and lose the bonus.
    const std::int64_t bonus = base * hpPercent.baseValue / 100;
    const std::int64_t sum = base + bonus;
    // Out-of-range sums stop at the int limits instead of wrapping: 2000000000 with 25 percent
    // makes 2500000000, which is returned as 2147483647.
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
