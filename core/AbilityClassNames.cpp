// The class names of the designed ability catalogue. Graded abilities have a plain name for level 1 and
// the digits 1 to 4 for the levels above.
#include "core/AbilityClassRegistry.h"

#include <array>

namespace {

// The size is written out, so it must change together with the entries: a 92nd name does not
// compile, while a removed one leaves an empty name at the end without any error. The digit in a
// graded name is one below its level: "InvincibleAfterRevive" is level 1 and
// "InvincibleAfterRevive4" is level 5. Lookups by class name compare exactly, including case, so a
// spelling here has to match the registered one letter for letter. The order is by theme and not
// sorted, which rules out a binary search.
constexpr std::array<std::string_view, 91> catalogueNames{
    // Stat boosts.
    "AtkBoostMajor",
    "AtkBoostMinor",
    "AtsBoostMajor",
    "AtsBoostMinor",
    "CritMaster",
    "CritMasterMinor",
    "DodgeMaster",
    "HpBoost",
    "Heal",
    "Smart",
    "StrongHeart",
    // Shot modifiers.
    "FrontArrow",
    "DiagonalArrows",
    "SideArrows",
    "RearArrow",
    "Multishot",
    "PiercingShot",
    "Ricochet",
    "BouncyWall",
    "Headshot",
    "KillMonsterLessHp",
    "WeaponReturnDmgIncreases",
    // Weapon passives.
    "AxePassive",
    "BowPassive",
    "DarggerPassive",
    "ShurikenPassive",
    // Lost-health perks.
    "Fury",
    "Rage",
    "Grace",
    "Agility",
    // Graded low-health perks.
    "DodgeIncreasesWhenLowerHp",
    "DodgeIncreasesWhenLowerHp1",
    "DodgeIncreasesWhenLowerHp2",
    "DodgeIncreasesWhenLowerHp3",
    "DodgeIncreasesWhenLowerHp4",
    "ProjectileDmgReducedWhenLowerHp",
    "ProjectileDmgReducedWhenLowerHp1",
    "ProjectileDmgReducedWhenLowerHp2",
    "ProjectileDmgReducedWhenLowerHp3",
    "ProjectileDmgReducedWhenLowerHp4",
    "BumpingDmgReducedWhenLowerHp",
    "BumpingDmgReducedWhenLowerHp1",
    "BumpingDmgReducedWhenLowerHp2",
    "BumpingDmgReducedWhenLowerHp3",
    "BumpingDmgReducedWhenLowerHp4",
    // Survival.
    "ExtraLife",
    "InvincibleAfterRevive",
    "InvincibleAfterRevive1",
    "InvincibleAfterRevive2",
    "InvincibleAfterRevive3",
    "InvincibleAfterRevive4",
    "InvincibilityStar",
    "ThroughTheWall",
    "WaterWalker",
    // On-hit.
    "Blaze",
    "Freeze",
    "Bolt",
    "PoisonTouch",
    "HolyTouch",
    "DeathNova",
    "Bloodthirst",
    // Rings.
    "BoltCircle",
    "FireCircle",
    "IceCircle",
    "PoisonCircle",
    "ShieldGuard",
    // Room entry.
    "FlameDmgNearbyEnemies",
    "LightningDmgNearestEnemies",
    "PoisonAllEnemiesInRoom",
    "FreezeEnemiesWhoHitYou",
    "AtsBoostAfterEnterRoom",
    // Graded room entry.
    "RandomlyBurnEnemies",
    "RandomlyBurnEnemies1",
    "RandomlyBurnEnemies2",
    "RandomlyBurnEnemies3",
    "RandomlyBurnEnemies4",
    "RandomlyFreezeEnemies",
    "RandomlyFreezeEnemies1",
    "RandomlyFreezeEnemies2",
    "RandomlyFreezeEnemies3",
    "RandomlyFreezeEnemies4",
    "DealsRandomLightningDmg",
    "DealsRandomLightningDmg1",
    "DealsRandomLightningDmg2",
    "DealsRandomLightningDmg3",
    "DealsRandomLightningDmg4",
    "SummonShadowClone",
    "SummonShadowClone1",
    "SummonShadowClone2",
    "SummonShadowClone3",
    "SummonShadowClone4",
};

}  // namespace

// Returns a view of the constant array, not a copy; it stays valid for the whole run and does not
// depend on any registration. A name found here is not necessarily one that Create can make:
// IsRegistered answers that.
std::span<const std::string_view> AbilityClassRegistry::CatalogueNames() { return catalogueNames; }
