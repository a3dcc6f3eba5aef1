/*
 * Ignores the player's collisions with "Water" from Install to Uninstall, which restores them
 * without looking at the owner.
 */
#include "combat/abilities/WaterWalker.h"

#include "combat/EntityBase.h"
#include "combat/abilities/AbilityCatalogue.h"

void WaterWalker::Install(EntityBase& owner) {
    attacker = &owner;
    AbilityCatalogue::IgnorePlayerCollision("Water", true);
}

void WaterWalker::Uninstall() { AbilityCatalogue::IgnorePlayerCollision("Water", false); }
