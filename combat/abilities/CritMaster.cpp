/*
 * Adds to both critical percents; two installs give 20 and 80.
 */
#include "combat/abilities/CritMaster.h"

#include "combat/EntityBase.h"

void CritMaster::Install(EntityBase& owner) {
    owner.stats.critChancePercent.baseValue += 10;
    owner.stats.critDamagePercent.baseValue += 40;
}
