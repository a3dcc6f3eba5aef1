/*
 * Each install compounds on the base it finds: 100 health becomes 120, then 144.
 */
#include "combat/abilities/HpBoost.h"

#include "combat/EntityBase.h"

void HpBoost::Install(EntityBase& owner) {
    const int hp = owner.stats.hp.baseValue;
    const int gain = hp * 20 / 100;
    owner.stats.hp.baseValue = hp + gain;
    owner.Heal(static_cast<float>(gain));
}
