/*
 * Describes the hero-side components to the component registry. Each Register call ties a string
 * name to a type, and the calls chained on it add a base type and pairs of a string and a member
 * pointer. The single function here keeps no state of its own; its whole effect is on the
 * registry.
 */
#include "combat/HeroComponents.h"

#include "combat/AimRotate.h"
#include "combat/CharacterControl.h"
#include "combat/CloneAI.h"
#include "combat/CoinBehaviour.h"
#include "combat/CollectibleMoveToPlayer.h"
#include "combat/CollideTrigger.h"
#include "combat/EntityBase.h"
#include "combat/GrassController.h"
#include "combat/ParticleController.h"
#include "combat/SpikeTrap.h"
#include "combat/Web.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

void RegisterHeroComponents() {
    using engine::ComponentRegistry;
    // The strings are separate from the C++ names: renaming a member leaves its string as it was,
    // and a mistyped string still compiles. Keep each string in step with whatever looks the field
    // up.
    ComponentRegistry::Register<CharacterControl>("CharacterControl")
        .Base<EntityBase>()
        .Field("rotateContainer", &CharacterControl::rotateContainer)
        .Field("shadowClone", &CharacterControl::shadowClone)
        .Field("invincibleStartObject", &CharacterControl::invincibleStartObject)
        .Field("reviveParticleObject", &CharacterControl::reviveParticleObject)
        .Field("attackWaveParticle", &CharacterControl::attackWaveParticle)
        .Field("moveTrailParticle", &CharacterControl::moveTrailParticle)
        .Field("bodyHitParticle", &CharacterControl::bodyHitParticle)
        .Field("listWeaponSlot", &CharacterControl::listWeaponSlot)
        .Field("viewRadius", &CharacterControl::viewRadius)
        .Field("moveSpeed", &CharacterControl::moveSpeed);
    // The clone shares the EntityBase base with the hero but lists only its weapon slots;
    // viewRadius and moveSpeed are listed for the hero alone.
    ComponentRegistry::Register<CloneAI>("CloneAI").Base<EntityBase>().Field("listWeaponSlot",
                                                                             &CloneAI::listWeaponSlot);

    // pickups and contact objects
    ComponentRegistry::Register<CollectibleMoveToPlayer>("CollectibleMoveToPlayer")
        .Field("isHP", &CollectibleMoveToPlayer::isHP)
        .Field("curve", &CollectibleMoveToPlayer::curve);
    // Registered by name only, with no fields listed.
    ComponentRegistry::Register<CoinBehaviour>("CoinBehaviour");
    ComponentRegistry::Register<SpikeTrap>("SpikeTrap");
    // A field is listed by hand, so a member added to the class stays out of this description
    // until it gets its own line here.
    ComponentRegistry::Register<CollideTrigger>("CollideTrigger")
        .Field("bolt", &CollideTrigger::bolt)
        .Field("poison", &CollideTrigger::poison)
        .Field("ice", &CollideTrigger::ice)
        .Field("blaze", &CollideTrigger::blaze)
        .Field("shield", &CollideTrigger::shield);
    ComponentRegistry::Register<Web>("Web")
        .Field("toxic", &Web::toxic)
        .Field("liveTime", &Web::liveTime)
        .Field("speedReducePerSec", &Web::speedReducePerSec);
    ComponentRegistry::Register<GrassController>("GrassController")
        .Field("grassParticleName", &GrassController::grassParticleName);
    ComponentRegistry::Register<ParticleController>("ParticleController")
        .Field("waitTimeBeforeDespawn", &ParticleController::waitTimeBeforeDespawn);
    ComponentRegistry::Register<AimRotate>("AimRotate");
}
