#pragma once
// The steps of one hit between attacker and victim that projectiles, the hero and monsters share: the roll, the
// target-kind bonus of a carrying projectile, the critical test, the hero's intake (invulnerability, dodge,
// reductions) and a monster's health loss. Rolls are uniform in [0, 1) from the seeded generator; products are
// integers and each division truncates toward zero.

#include "combat/HitSource.h"
#include "combat/HitType.h"
#include "engine/core/Random.h"

struct Stats;
class EntityBase;

class DamagePipeline {
public:
    // One roll in [0, 1).
    [[nodiscard]] static float Roll() { return engine::Random::Fraction(); }

    // The shooter's target-kind cells: a flat amount and its percent for each victim kind.
    struct KindCells {
        int air = 0, airPercent = 0;
        int ground = 0, groundPercent = 0;
        int melee = 0, meleePercent = 0;
        int range = 0, rangePercent = 0;
        int boss = 0, bossPercent = 0;
        [[nodiscard]] static KindCells Of(const Stats& stats);
    };
    // The flat bonus a carrying projectile adds by the victim's kind: air or ground, melee or ranged, boss or not,
    // each flat cell plus that cell times its percent / 100.
    [[nodiscard]] static int TargetKindBonus(const KindCells& shooter, const EntityBase& victim);
    // A roll r makes a hit critical when r x 100 < the chance: 0 % never, 100 % always.
    [[nodiscard]] static bool IsCritical(float roll, int critChancePercent);

    // What stands between a hit and the hero's health.
    struct HeroDefence {
        bool invincible = false;
        int dodgePercent = 0;                   // the hero's current dodge chance
        int meleeDamageReducePercent = 0;       // the low-health contact perk
        int projectileDamageReducePercent = 0;  // the low-health projectile perk
        bool isMoving = false;                  // a moving hero gets no standing reduction
    };
    struct Intake {
        int amount = 0;
        HitType shownAs = HitType::Normal;
        bool landed = false;  // the hit reached the hero (not invulnerable, not dodged)
    };
    // The hero's intake of a hit of `damage`: invulnerable 0 shown as Invincible; dodged (dodge roll r' with
    // r' x 100 < dodge) 0 shown as Miss, except a trap, which lands in full; landed: the amount less the flat and
    // percent reductions of its source, the resistance and (standing still) the standing reduction, at least 1.
    // The dodge roll is drawn only when the hero is not invulnerable.
    template <class RollFn>
    [[nodiscard]] static Intake HeroIntake(int damage, HitSource source, const Stats& hero, const HeroDefence& defence,
                                           RollFn&& roll);
    [[nodiscard]] static Intake HeroIntake(int damage, HitSource source, const Stats& hero,
                                           const HeroDefence& defence) {
        return HeroIntake(damage, source, hero, defence, [] { return Roll(); });
    }
    // The reduced amount of a hit that landed on the hero (at least 1).
    [[nodiscard]] static int HeroReducedAmount(int damage, HitSource source, const Stats& hero,
                                               const HeroDefence& defence);

    // A monster's health after a hit: it drops by the amount, but by the whole part of the health when the amount
    // is larger, so it ends between 0 and 1 and never below 0.
    [[nodiscard]] static float MonsterHealthAfter(float health, int amount);
};

template <class RollFn>
DamagePipeline::Intake DamagePipeline::HeroIntake(int damage, HitSource source, const Stats& hero,
                                                  const HeroDefence& defence, RollFn&& roll) {
    if (defence.invincible) return {0, HitType::Invincible, false};
    const float dodgeRoll = roll();
    const bool dodged = dodgeRoll * 100.0f < static_cast<float>(defence.dodgePercent);
    if (!dodged) return {HeroReducedAmount(damage, source, hero, defence), HitType::Normal, true};
    if (source == HitSource::Trap) return {damage, HitType::Normal, true};
    return {0, HitType::Miss, false};
}
