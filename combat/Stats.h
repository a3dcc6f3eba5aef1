#pragma once
// An entity's 68 stat cells, copied by value: each entity owns its copy, filled at spawn and then changed in place
// by abilities. Percent cells hold whole percents (25 means 25 %).

#include "combat/ValueBase.h"

#include <array>

struct Stats {
    // The record's bullet id (templates are chosen through EntityBase::bulletId).
    ValueBase bulletId;
    // Health: the base maximum, its percent bonus, the flat and percent parts of a health drop's heal.
    ValueBase hp;
    ValueBase hpPercent;
    ValueBase potionRegenHp;
    ValueBase potionRegenHpPercent;
    // Filled by the stat builders where the tables give them; not read in a fight.
    ValueBase lvlUpHp;
    ValueBase lvlUpHpPercent;
    ValueBase angelRegenHp;
    ValueBase angelRegenHpPercent;
    // Written by the hero's recalculation from the health it lost (hptoCrit is not read).
    ValueBase hpToAttackSpeed;
    ValueBase hpToDodge;
    ValueBase hpToDamage;
    ValueBase hptoCrit;
    ValueBase hpToPotionRegenHpPercent;
    // Attack speed (100 = normal rate), dodge, critical damage and chance, in whole percents.
    ValueBase attackSpeedPercent;
    ValueBase dodgePercent;
    ValueBase critDamagePercent;
    ValueBase critChancePercent;
    // Outgoing damage: the base amount of contact and of projectile hits, and percent bonuses on it.
    ValueBase damageBody;
    ValueBase damageBullet;
    ValueBase damagePercent;
    ValueBase damageBoostPercent;
    ValueBase damageModifier;
    // Target-kind bonuses: a flat amount and a percent, for flying, ground, melee, ranged and boss victims.
    ValueBase damageToAir;
    ValueBase damageToAirPercent;
    ValueBase damageToGround;
    ValueBase damageToGroundPercent;
    ValueBase damageToMelee;
    ValueBase damageToMeleePercent;
    ValueBase damageToRange;
    ValueBase damageToRangePercent;
    ValueBase damageToBoss;
    ValueBase damageToBossPercent;
    // Reductions of the hits the hero takes.
    ValueBase damageResist;
    ValueBase staticReduce;
    ValueBase collisionReduce;
    ValueBase collisionReducePercent;
    ValueBase projectileReduce;
    ValueBase projectileReducePercent;
    // Carried in the record; not read in a fight.
    ValueBase knockBack;
    ValueBase extraSkill;
    ValueBase timeReward;
    ValueBase heroPowerUpPercent;
    ValueBase enhanceEquipmentPercent;
    ValueBase rebornCount;
    ValueBase rebornHpPercent;
    ValueBase itemDropChance;
    ValueBase potionDropChance;
    // Percent bonus on the experience the hero gains; the gold bonus is carried, not read in a fight.
    ValueBase bonusExpPercent;
    ValueBase bonusGoldPercent;
    // Shot abilities, 1 when installed (returnBullet non-zero when shots fly back).
    ValueBase ricochet;
    ValueBase multishot;
    ValueBase frontArrow;
    ValueBase diagonalArrows;
    ValueBase sideArrows;
    ValueBase rearArrows;
    ValueBase piercingShot;
    ValueBase headshot;
    ValueBase bouncyWall;
    ValueBase returnBullet;
    ValueBase bloodThirst;
    // Projectile damage: percent of a returning shot, signed percent changes per rebound, pierce and ricochet, and the
    // execute rule.
    ValueBase weaponReturnDamage;
    ValueBase reboundHitDmgReducePercent;
    ValueBase bulletEjectDmgReducePercent;
    ValueBase ricochetDmgReducePercent;
    ValueBase killMonsterLessHpPercent;
    ValueBase killMonsterLessHp;
    // 1 when the invincibility star is installed.
    ValueBase invinvibilityStar;
    static constexpr int cellCount = 68;
    // Every cell in declaration order.
    [[nodiscard]] static const std::array<ValueBase Stats::*, cellCount>& Cells();
    // Every cell back to 0 (callbacks stay).
    void Clear();
    // The base maximum health with its percent bonus: hp + hp x hpPercent / 100 (integers, truncating).
    [[nodiscard]] int MaxHealth() const;
};
