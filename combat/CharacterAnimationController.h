#pragma once
// The animation glue on an entity's model: wraps the model's animator (play, cross-fade, state test, parameters,
// pause) and hands the attack clips' "ExecuteEvent" animation event to the entity. Every operation does nothing
// without an animator.

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Component.h"

#include <functional>
#include <string_view>

namespace engine {
class Animator;
}

class CharacterAnimationController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    // The event name the attack clips raise.
    static constexpr std::string_view executeEventName = "ExecuteEvent";

    engine::Ref<engine::Animator> animator;  // on the same object, found when it is created
    std::function<void()> eventCallback;     // set by the monster set-up

    void PlayAnimation(std::string_view animationName);
    // Fades to the state over a share of the current state's length.
    void CrossFadeAnimation(std::string_view animationName, float normalizeTIme);
    void SetFloat(std::string_view param, float value);
    [[nodiscard]] bool HasState(std::string_view stateName) const;  // layer 0
    // Seconds of the clip now playing on layer 0 (at speed 1); 0 without an animator.
    [[nodiscard]] float GetAnimationLength() const;
    // Freezing stops the model and thawing starts it again.
    void PauseAnim();
    void ResumeAnim();
    void SetEvent(std::function<void()> eventAction);
    // The attack frame: runs the event callback unless the entity this model belongs to is dead.
    void ExecuteEvent();

    void OnAnimationEvent(const engine::AnimationEvent& event) override;

protected:
    void Awake() override;
};
