/*
 * The speed cut compounds: a base of 1.0 becomes 0.85, then 0.7225.
 */
#include "combat/abilities/Multishot.h"

#include "combat/EntityBase.h"

void Multishot::Install(EntityBase& owner) {
    owner.stats.multishot.baseValue = 1;
    const float b = owner.baseAttackSpeed;
    owner.baseAttackSpeed = b + b * -15.0f / 100.0f;
}
