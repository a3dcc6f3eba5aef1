/*
 * Adds to the stat itself, so two installs give 40 more.
 */
#include "combat/abilities/StrongHeart.h"

#include "combat/EntityBase.h"

void StrongHeart::Install(EntityBase& owner) { owner.stats.hpToPotionRegenHpPercent.baseValue += 20; }
