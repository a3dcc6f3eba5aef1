#pragma once
// An entity's ability flags and values, all 0 at first. Ability installs write them; the hero, projectiles and
// element effects read them.

struct AbilityStats {
    // 1 when the matching lost-health perk is installed.
    int fury = 0;
    int rage = 0;
    int grace = 0;
    int agility = 0;
    // 1: every few seconds the hero becomes invulnerable.
    int invincibilityStar = 0;
    int bloodThirst = 0;  // not read in a fight
    int extraLife = 0;    // 1 while an extra life is left
    int multishot = 0;    // not read in a fight
    // Projectile behaviours (1 when on) and how often one projectile may ricochet.
    int piercingShot = 0;
    int ricochet = 0;
    int ricochetTime = 0;
    // Extra projectiles per volley direction.
    int frontArrowCount = 0;
    int diagonalArrowCount = 0;
    int rearArrowCount = 0;
    int sideArrowCount = 0;
    // Headshot, wall bounce (1 when on) and how many wall bounces one projectile may make.
    int headshot = 0;
    int bounceWall = 0;
    int bounceTime = 0;
    // Above 0: the matching effect starts at each room entry; the counts and durations are their parameters.
    int atsBoostAfterEnterRoom = 0;
    int weaponReturnDamageIncrease = 0;  // not read in a fight
    int flameDamageNearbyEnemies = 0;
    int freezeEnemiesWhoHitYou = 0;  // above 0: whoever hits the hero is frozen
    int lightningDamageNearestYou = 0;
    int poisonAllEnemiesInRoom = 0;
    int randomlyBurnEnemy = 0;
    int numberOfEnemyBurn = 0;
    float burnDuration = 0;  // seconds
    int randomlyFreezeEnemy = 0;
    int numberOfEnemyFreeze = 0;
    float freezeDuration = 0;  // seconds
    int summonShadowClone = 0;
    int shadowDuration = 0;
    int dealRandomLightningDamage = 0;
    int maxCountLightningDealDamage = 0;
    // The chance revive: level (above 0 when installed), chance in percent, seconds of invulnerability after it.
    int invincibleAfterRevive = 0;
    int reviveChance = 0;
    int invincibleTime = 0;
    // Low-health perks: on when above 0; the dodge perk's extra percent.
    int dodgeIncreaseWhenLowHp = 0;
    int dodgeIncreaseValue = 0;
    int projectileDamageDecreaseWhenLowHp = 0;
    int bumpingDamageDecreaseWhenLowHp = 0;
};
