/*
 * Passes attack-state entry and exit on to the bound entity, looking the reference up at each call
 * so that a null one is skipped.
 */
#include "combat/AttackBehaviour.h"

#include "combat/EntityBase.h"

void AttackBehaviour::SetEntityBase(EntityBase* entity) { entityBase = entity; }

void AttackBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (EntityBase* entity = entityBase.Get()) entity->OnEnterAttack();
}

void AttackBehaviour::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (EntityBase* entity = entityBase.Get()) entity->OnEndAttack();
}
