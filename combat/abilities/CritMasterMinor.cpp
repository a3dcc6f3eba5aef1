/*
 * Adds half of CritMaster's shares, on top of them if both are installed.
 */
#include "combat/abilities/CritMasterMinor.h"

#include "combat/EntityBase.h"

void CritMasterMinor::Install(EntityBase& owner) {
    owner.stats.critChancePercent.baseValue += 5;
    owner.stats.critDamagePercent.baseValue += 20;
}
