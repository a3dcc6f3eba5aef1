#pragma once
// The touch trigger of an NPC (angel, devil, magician): off while the NPC appears, switched on by its appearance
// animation (EnableNPC), and touching it with the hero (a collider tagged "Player") runs its action.

#include "engine/animation/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>

namespace engine {
class BoxCollider;
}

class NPCController : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::BoxCollider> boxCollider;  // template: the touch collider
    std::function<void()> action;

    // The appearance animation's event: the NPC can be touched from now on.
    void EnableNPC();
    void OnAnimationEvent(const engine::AnimationEvent& event) override;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
