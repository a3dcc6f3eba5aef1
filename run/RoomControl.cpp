/*
 * Runs a room's exit and builds its navigation mesh. Init must come before SetGateAction, because
 * it finds the trigger that stores the action. The gate object's own active state is the only
 * record of whether the exit is open.
 */
#include "run/RoomControl.h"

#include "core/GameHooks.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshSurface.h"
#include "run/GateTriggerControl.h"

#include <utility>

void RoomControl::Init(std::function<void()> action) {
    if (auto* gateObject = gate.Get()) {
        gateTriggerControl = gateObject->GetComponentInChildren<GateTriggerControl>(true);
    }
    // An empty action leaves the one already on the trigger in place.
    if (action) SetGateAction(std::move(action));
}

void RoomControl::SetGateAction(std::function<void()> action) {
    // Without a trigger the action is dropped, not kept for later.
    if (auto* trigger = gateTriggerControl.Get()) trigger->action = std::move(action);
}

void RoomControl::OpenGate() {
    if (auto* effect = gateParticle.Get()) {
        effect->SetActive(true);
        if (auto* animator = effect->GetComponentInChildren<engine::Animator>()) animator->SetEnabled(true);
    }
    GameHooks::PlaySound("sfx_2");
    // Until this delay ends, IsGateOpen still returns false.
    engine::RunAfterSeconds(*this, openDelay, [this] {
        if (auto* blocker = topCollider.Get()) blocker->SetActive(false);
        if (auto* gateObject = gate.Get()) gateObject->SetActive(true);
    });
}

void RoomControl::BakeMap() {
    if (!navMeshSurface.Get()) navMeshSurface = gameObject().GetComponentInChildren<engine::NavMeshSurface>(true);
    if (auto* surface = navMeshSurface.Get()) surface->BuildNavMesh();
}

bool RoomControl::IsGateOpen() const {
    const auto* gateObject = gate.Get();
    return gateObject && gateObject->activeSelf();
}
