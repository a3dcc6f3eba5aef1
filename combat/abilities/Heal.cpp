/*
 * Works in whole numbers from the base health, so 99 heals 39.
 */
#include "combat/abilities/Heal.h"

#include "combat/EntityBase.h"

void Heal::Install(EntityBase& owner) { owner.Heal(static_cast<float>(owner.stats.hp.baseValue * 40 / 100)); }
