/*
 * Makes the run's component types known to the registry by name, along with the fields that can be
 * filled by name, and plugs in the reader for room maps. Combat's own registrations run first,
 * then come the monster base, the room and NPC parts and the ability card. The last step fills a
 * hook, so code that knows only the hook can turn a parsed map into room data.
 */
#include "run/RunComponents.h"

#include "combat/CombatComponents.h"
#include "combat/EnemyBase.h"
#include "core/GameHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "run/GateTriggerControl.h"
#include "run/NPCController.h"
#include "run/RoomControl.h"
#include "run/RoomData.h"
#include "run/ui/CardUIAbilityCtrl.h"

void RegisterRunComponents() {
    using engine::ComponentRegistry;
    // Runs ahead of the EnemyBase entry below, which names the combat type EntityBase as its base.
    RegisterCombatComponents();

    // The monster base on every monster template; the species' classes derive from it.
    ComponentRegistry::Register<EnemyBase>("EnemyBase")
        .Base<EntityBase>()
        .Field("moveSpeed", &EnemyBase::moveSpeed)
        .Field("turnSpeed", &EnemyBase::turnSpeed)
        .Field("waitInterval", &EnemyBase::waitInterval)
        .Field("spawnMonsterOnDeath", &EnemyBase::spawnMonsterOnDeath)
        .Field("lookAtPlayerOnSpawn", &EnemyBase::lookAtPlayerOnSpawn);

    // Room models and NPCs.
    ComponentRegistry::Register<RoomControl>("RoomControl")
        .Field("topCollider", &RoomControl::topCollider)
        .Field("gate", &RoomControl::gate)
        .Field("mainContent", &RoomControl::mainContent)
        .Field("gateParticle", &RoomControl::gateParticle);
    ComponentRegistry::Register<GateTriggerControl>("GateTriggerControl");
    ComponentRegistry::Register<NPCController>("NPCController").Field("boxCollider", &NPCController::boxCollider);

    // The cards the run's screens copy from their templates.
    ComponentRegistry::Register<CardUIAbilityCtrl>("CardUIAbilityCtrl").Field("icon", &CardUIAbilityCtrl::icon);

    // Each call builds a new shared object, so two reads of one map do not share later changes.
    GameHooks::readRoomData = [](const engine::JsonReader& map) {
        return std::make_shared<RoomData>(RoomData::Read(map.Json(), map.File()));
    };
}
