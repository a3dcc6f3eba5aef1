#pragma once
// The hook on an entity's attack states: entering such a state calls the entity's OnEnterAttack, leaving it its
// OnEndAttack. This is the fire clock of the hero and the clone: one volley per play of the attack state. Unbound,
// it does nothing.

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Object.h"

class EntityBase;

class AttackBehaviour : public engine::StateMachineBehaviour {
public:
    // The name attack states carry in animator data.
    static constexpr const char* behaviourName = "AttackBehaviour";

    engine::Ref<EntityBase> entityBase;

    void SetEntityBase(EntityBase* entity);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
