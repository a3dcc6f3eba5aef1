/*
 * Holds an NPC's action back until its appearance animation sends "EnableNPC"; only then can a
 * "Player" collider set it off.
 */
#include "run/NPCController.h"

#include "engine/physics/BoxCollider.h"

// Also covers a reused NPC, whose collider the previous appearance left on.
void NPCController::OnEnable() {
    if (auto* collider = boxCollider.Get()) collider->SetEnabled(false);
}

void NPCController::EnableNPC() {
    if (auto* collider = boxCollider.Get()) collider->SetEnabled(true);
}

void NPCController::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "EnableNPC") EnableNPC();
}

void NPCController::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !action) return;
    // a copy: the action may clear or replace this NPC's action
    const std::function<void()> run = action;
    run();
}
