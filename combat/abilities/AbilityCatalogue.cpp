/*
 * Hands the class registry one factory for each listed ability, keyed by a string, and switches
 * physics collisions between the player's layer and a named one. Nothing here registers itself at
 * program start: the factories are handed over only when Register runs, so that call has to come
 * before abilities are made by name. The two functions share no state.
 */
#include "combat/abilities/AbilityCatalogue.h"

#include "combat/abilities/Agility.h"
#include "combat/abilities/AtkBoostMajor.h"
#include "combat/abilities/AtkBoostMinor.h"
#include "combat/abilities/AtsBoostAfterEnterRoom.h"
#include "combat/abilities/AtsBoostMajor.h"
#include "combat/abilities/AtsBoostMinor.h"
#include "combat/abilities/AxePassive.h"
#include "combat/abilities/Blaze.h"
#include "combat/abilities/Bloodthirst.h"
#include "combat/abilities/Bolt.h"
#include "combat/abilities/BoltCircle.h"
#include "combat/abilities/BouncyWall.h"
#include "combat/abilities/BowPassive.h"
#include "combat/abilities/BumpingDmgReducedWhenLowerHp.h"
#include "combat/abilities/CritMaster.h"
#include "combat/abilities/CritMasterMinor.h"
#include "combat/abilities/DarggerPassive.h"
#include "combat/abilities/DealsRandomLightningDmg.h"
#include "combat/abilities/DeathNova.h"
#include "combat/abilities/DiagonalArrows.h"
#include "combat/abilities/DodgeIncreasesWhenLowerHp.h"
#include "combat/abilities/DodgeMaster.h"
#include "combat/abilities/ExtraLife.h"
#include "combat/abilities/FireCircle.h"
#include "combat/abilities/FlameDmgNearbyEnemies.h"
#include "combat/abilities/Freeze.h"
#include "combat/abilities/FreezeEnemiesWhoHitYou.h"
#include "combat/abilities/FrontArrow.h"
#include "combat/abilities/Fury.h"
#include "combat/abilities/Grace.h"
#include "combat/abilities/Headshot.h"
#include "combat/abilities/Heal.h"
#include "combat/abilities/HolyTouch.h"
#include "combat/abilities/HpBoost.h"
#include "combat/abilities/IceCircle.h"
#include "combat/abilities/InvincibilityStar.h"
#include "combat/abilities/InvincibleAfterRevive.h"
#include "combat/abilities/KillMonsterLessHp.h"
#include "combat/abilities/LightningDmgNearestEnemies.h"
#include "combat/abilities/Multishot.h"
#include "combat/abilities/PiercingShot.h"
#include "combat/abilities/PoisonAllEnemiesInRoom.h"
#include "combat/abilities/PoisonCircle.h"
#include "combat/abilities/PoisonTouch.h"
#include "combat/abilities/ProjectileDmgReducedWhenLowerHp.h"
#include "combat/abilities/Rage.h"
#include "combat/abilities/RandomlyBurnEnemies.h"
#include "combat/abilities/RandomlyFreezeEnemies.h"
#include "combat/abilities/RearArrow.h"
#include "combat/abilities/Ricochet.h"
#include "combat/abilities/ShieldGuard.h"
#include "combat/abilities/ShurikenPassive.h"
#include "combat/abilities/SideArrows.h"
#include "combat/abilities/Smart.h"
#include "combat/abilities/StrongHeart.h"
#include "combat/abilities/SummonShadowClone.h"
#include "combat/abilities/ThroughTheWall.h"
#include "combat/abilities/WaterWalker.h"
#include "combat/abilities/WeaponReturnDmgIncreases.h"
#include "core/AbilityClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

#include <memory>

namespace {

// T is fixed at compile time, so the factory captures nothing and can be kept for as long as the
// registry likes. T must be constructible without arguments, which is why the graded classes give
// levelNumber a default of 1. Nothing ties the string to T: a wrong string still compiles and
// files the class under that wrong name.
template <typename T>
void Add(std::string className) {
    // Each call of the factory makes a new object. Sharing one would mix up owners, since
    // abilities such as Bloodthirst and DeathNova remember their attacker and their latest victim.
    AbilityClassRegistry::Register(std::move(className), [] { return std::make_unique<T>(); });
}

}  // namespace

// A new ability needs its include above and a line here. The strings are what the ability table's
// rows are matched by, so renaming a C++ class must leave its string alone unless the table
// changes with it.
void AbilityCatalogue::Register() {
    Add<Agility>("Agility");
    Add<AtkBoostMajor>("AtkBoostMajor");
    Add<AtkBoostMinor>("AtkBoostMinor");
    Add<AtsBoostAfterEnterRoom>("AtsBoostAfterEnterRoom");
    Add<AtsBoostMajor>("AtsBoostMajor");
    Add<AtsBoostMinor>("AtsBoostMinor");
    Add<AxePassive>("AxePassive");
    // Blaze is an alias of ElementTouchOf<FireElement>, not a class of its own, so the name it is
    // known by comes from this string alone. Bolt, for the lightning element, is the same case.
    Add<Blaze>("Blaze");
    Add<Bloodthirst>("Bloodthirst");
    Add<Bolt>("Bolt");
    Add<BoltCircle>("BoltCircle");
    Add<BouncyWall>("BouncyWall");
    Add<BowPassive>("BowPassive");
    // The plain name is level 1, through the constructor's default argument.
    Add<BumpingDmgReducedWhenLowerHp>("BumpingDmgReducedWhenLowerHp");
    // The number in the name is one less than the level: this one is level 2, with a share of 17
    // %, and the name ending in 4 is level 5, with 25 %. These four types are declared in the
    // plain class's header and need no include of their own.
    Add<BumpingDmgReducedWhenLowerHp1>("BumpingDmgReducedWhenLowerHp1");
    Add<BumpingDmgReducedWhenLowerHp2>("BumpingDmgReducedWhenLowerHp2");
    Add<BumpingDmgReducedWhenLowerHp3>("BumpingDmgReducedWhenLowerHp3");
    Add<BumpingDmgReducedWhenLowerHp4>("BumpingDmgReducedWhenLowerHp4");
    Add<CritMaster>("CritMaster");
    Add<CritMasterMinor>("CritMasterMinor");
    Add<DarggerPassive>("DarggerPassive");
    Add<DealsRandomLightningDmg>("DealsRandomLightningDmg");
    // The suffix again trails the level by one: this is level 2 with 3 waves, up to level 5 with 6
    // waves for the name ending in 4.
    Add<DealsRandomLightningDmg1>("DealsRandomLightningDmg1");
    Add<DealsRandomLightningDmg2>("DealsRandomLightningDmg2");
    Add<DealsRandomLightningDmg3>("DealsRandomLightningDmg3");
    Add<DealsRandomLightningDmg4>("DealsRandomLightningDmg4");
    Add<DeathNova>("DeathNova");
    Add<DiagonalArrows>("DiagonalArrows");
    Add<DodgeIncreasesWhenLowerHp>("DodgeIncreasesWhenLowerHp");
    Add<DodgeIncreasesWhenLowerHp1>("DodgeIncreasesWhenLowerHp1");
    Add<DodgeIncreasesWhenLowerHp2>("DodgeIncreasesWhenLowerHp2");
    Add<DodgeIncreasesWhenLowerHp3>("DodgeIncreasesWhenLowerHp3");
    Add<DodgeIncreasesWhenLowerHp4>("DodgeIncreasesWhenLowerHp4");
    Add<DodgeMaster>("DodgeMaster");
    Add<ExtraLife>("ExtraLife");
    Add<FireCircle>("FireCircle");
    Add<FlameDmgNearbyEnemies>("FlameDmgNearbyEnemies");
    Add<Freeze>("Freeze");
    Add<FreezeEnemiesWhoHitYou>("FreezeEnemiesWhoHitYou");
    Add<FrontArrow>("FrontArrow");
    Add<Fury>("Fury");
    Add<Grace>("Grace");
    Add<Headshot>("Headshot");
    Add<Heal>("Heal");
    Add<HolyTouch>("HolyTouch");
    Add<HpBoost>("HpBoost");
    Add<IceCircle>("IceCircle");
    Add<InvincibilityStar>("InvincibilityStar");
    Add<InvincibleAfterRevive>("InvincibleAfterRevive");
    Add<InvincibleAfterRevive1>("InvincibleAfterRevive1");
    Add<InvincibleAfterRevive2>("InvincibleAfterRevive2");
    Add<InvincibleAfterRevive3>("InvincibleAfterRevive3");
    Add<InvincibleAfterRevive4>("InvincibleAfterRevive4");
    Add<KillMonsterLessHp>("KillMonsterLessHp");
    Add<LightningDmgNearestEnemies>("LightningDmgNearestEnemies");
    Add<Multishot>("Multishot");
    Add<PiercingShot>("PiercingShot");
    Add<PoisonAllEnemiesInRoom>("PoisonAllEnemiesInRoom");
    Add<PoisonCircle>("PoisonCircle");
    Add<PoisonTouch>("PoisonTouch");
    Add<ProjectileDmgReducedWhenLowerHp>("ProjectileDmgReducedWhenLowerHp");
    Add<ProjectileDmgReducedWhenLowerHp1>("ProjectileDmgReducedWhenLowerHp1");
    Add<ProjectileDmgReducedWhenLowerHp2>("ProjectileDmgReducedWhenLowerHp2");
    Add<ProjectileDmgReducedWhenLowerHp3>("ProjectileDmgReducedWhenLowerHp3");
    Add<ProjectileDmgReducedWhenLowerHp4>("ProjectileDmgReducedWhenLowerHp4");
    Add<Rage>("Rage");
    Add<RandomlyBurnEnemies>("RandomlyBurnEnemies");
    Add<RandomlyBurnEnemies1>("RandomlyBurnEnemies1");
    Add<RandomlyBurnEnemies2>("RandomlyBurnEnemies2");
    Add<RandomlyBurnEnemies3>("RandomlyBurnEnemies3");
    Add<RandomlyBurnEnemies4>("RandomlyBurnEnemies4");
    Add<RandomlyFreezeEnemies>("RandomlyFreezeEnemies");
    Add<RandomlyFreezeEnemies1>("RandomlyFreezeEnemies1");
    Add<RandomlyFreezeEnemies2>("RandomlyFreezeEnemies2");
    Add<RandomlyFreezeEnemies3>("RandomlyFreezeEnemies3");
    Add<RandomlyFreezeEnemies4>("RandomlyFreezeEnemies4");
    Add<RearArrow>("RearArrow");
    Add<Ricochet>("Ricochet");
    Add<ShieldGuard>("ShieldGuard");
    Add<ShurikenPassive>("ShurikenPassive");
    Add<SideArrows>("SideArrows");
    Add<Smart>("Smart");
    Add<StrongHeart>("StrongHeart");
    Add<SummonShadowClone>("SummonShadowClone");
    Add<SummonShadowClone1>("SummonShadowClone1");
    Add<SummonShadowClone2>("SummonShadowClone2");
    Add<SummonShadowClone3>("SummonShadowClone3");
    Add<SummonShadowClone4>("SummonShadowClone4");
    Add<ThroughTheWall>("ThroughTheWall");
    Add<WaterWalker>("WaterWalker");
    Add<WeaponReturnDmgIncreases>("WeaponReturnDmgIncreases");
}

// Works on whole layers, so the switch covers whatever objects are on the two layers, not one hero
// or one ability's owner. No count of callers is kept here: a single call with ignore false turns
// the collisions back on, however many calls turned them off before.
void AbilityCatalogue::IgnorePlayerCollision(std::string_view layerName, bool ignore) {
    const int player = engine::Layers::NameToLayer("Player");
    const int layer = engine::Layers::NameToLayer(layerName);
    // A negative index stands for a name without a layer. If either lookup fails the collision
    // settings stay as they were, and the caller is not told.
    if (player >= 0 && layer >= 0) engine::Physics::IgnoreLayerCollision(player, layer, ignore);
}
