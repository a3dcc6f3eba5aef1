/*
 * Switches one stat on and remembers the owner, so that Uninstall can switch it off again.
 */
#include "combat/abilities/InvincibilityStar.h"

#include "combat/EntityBase.h"

void InvincibilityStar::Install(EntityBase& owner) {
    attacker = &owner;
    owner.stats.invinvibilityStar.baseValue = 1;
}

void InvincibilityStar::Uninstall() {
    if (EntityBase* owner = attacker.Get()) owner->stats.invinvibilityStar.baseValue = 0;
}
