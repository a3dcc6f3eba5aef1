/*
 * Sets a plain flag stat, so installing it twice changes nothing more.
 */
#include "combat/abilities/Headshot.h"

#include "combat/EntityBase.h"

void Headshot::Install(EntityBase& owner) { owner.stats.headshot.baseValue = 1; }
