/*
 * Passes calls on to the model's animator and lets a clip's event reach the entity through a
 * stored callback. SetEvent installs the callback, OnAnimationEvent filters events by name, and
 * ExecuteEvent decides whether the callback runs.
 */
#include "combat/CharacterAnimationController.h"

#include "combat/EntityBase.h"
#include "engine/animation/Animator.h"

void CharacterAnimationController::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void CharacterAnimationController::PlayAnimation(std::string_view animationName) {
    if (engine::Animator* own = animator.Get()) own->Play(animationName);
}

void CharacterAnimationController::CrossFadeAnimation(std::string_view animationName, float normalizeTIme) {
    if (engine::Animator* own = animator.Get()) own->CrossFade(animationName, normalizeTIme);
}

void CharacterAnimationController::SetFloat(std::string_view param, float value) {
    if (engine::Animator* own = animator.Get()) own->SetFloat(param, value);
}

bool CharacterAnimationController::HasState(std::string_view stateName) const {
    const engine::Animator* own = animator.Get();
    return own && own->HasState(stateName, 0);
}

float CharacterAnimationController::GetAnimationLength() const {
    const engine::Animator* own = animator.Get();
    return own ? own->GetCurrentAnimatorStateInfo(0).clipLength : 0.0f;
}

void CharacterAnimationController::PauseAnim() {
    if (engine::Animator* own = animator.Get()) own->speed = 0;
}

void CharacterAnimationController::ResumeAnim() {
    // Sets the speed to 1 whatever it was before the pause; a different earlier speed is not
    // restored.
    if (engine::Animator* own = animator.Get()) own->speed = 1;
}

void CharacterAnimationController::SetEvent(std::function<void()> eventAction) {
    // Replaces the callback set before; an empty function switches the event off.
    eventCallback = std::move(eventAction);
}

void CharacterAnimationController::ExecuteEvent() {
    if (!animator) return;
    const EntityBase* entity = GetComponentInParent<EntityBase>(true);
    // A clip may still reach its event frame after the entity died, and that attack is dropped
    // here. A model with no entity above it still runs the callback.
    if (entity && entity->IsDead()) return;
    if (eventCallback) eventCallback();
}

void CharacterAnimationController::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == executeEventName) ExecuteEvent();
}
