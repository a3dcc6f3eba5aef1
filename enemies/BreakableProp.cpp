/*
 * Runs a breakable prop from setup to removal. Awake starts the initialisation itself, passing the
 * hero if a run exists; Initiallize then sets the health, makes the prop a target, lists it with
 * the room's monsters and hooks OnBroken to its death. OnBroken undoes the listing, destroys the
 * object and has the run check the room.
 */
#include "enemies/BreakableProp.h"

#include "combat/Target.h"
#include "core/ObjectPool.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "run/LevelManager.h"

#include <algorithm>

Stats BreakableProp::NewStats() {
    Stats stats;
    stats.hp.baseValue = startHealth;
    return stats;
}

void BreakableProp::Awake() {
    Monster::Awake();
    LevelManager* run = LevelManager::Existing();
    OnInit(run ? run->mainCharacter.Get() : nullptr);
    unitType = UnitType::Barrel;
}

void BreakableProp::Initiallize() {
    InitStats(NewStats());
    Monster::Initiallize();
    Target::Subscribe(*this);
    if (LevelManager* run = LevelManager::Existing()) run->listMonster.emplace_back(&gameObject());
    onDeadCallback.Add({this, &BreakableProp::OnBroken});
    if (root) root->SetLocalRotation(engine::math::Euler(tilt, 0, 0));
}

void BreakableProp::BuildMachine() {
    IdleState& idle = Add<IdleState>(0.0f);
    DieState& die = Add<DieState>();
    AddDie(die);
    Machine().SetState(idle);
}

void BreakableProp::Dead(bool playAnim) {
    // Spawned before the base handles the death, while the prop's position can still be read.
    SpawnParticle(breakParticle);
    Monster::Dead(playAnim);
}

void BreakableProp::SpawnParticle(const engine::TemplateRef& particle) const {
    if (const engine::GameObject* found = particle.Get()) {
        ObjectPool::Spawn(*found, transform().position(), engine::math::Identity(), "Particles");
    }
}

void BreakableProp::OnBroken(engine::GameObject& prop) {
    LevelManager* run = LevelManager::Existing();
    if (run) {
        // Must come before UpdateMapStatus, or the broken prop would still be listed when the room
        // is checked. Entries whose object is already gone are dropped in the same pass.
        std::erase_if(run->listMonster, [&prop](const engine::LifeRef<engine::GameObject>& held) {
            return !held || held.Get() == &prop;
        });
    }
    prop.scene().Destroy(prop);
    // a room broken open after the run was lost pays nothing
    if (run && !run->isLose) run->UpdateMapStatus();
}
