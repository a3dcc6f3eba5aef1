/*
 * Ignores the player's collisions with "Obstacle" from Install to Uninstall, which restores them
 * without looking at the owner.
 */
#include "combat/abilities/ThroughTheWall.h"

#include "combat/EntityBase.h"
#include "combat/abilities/AbilityCatalogue.h"

void ThroughTheWall::Install(EntityBase& owner) {
    attacker = &owner;
    AbilityCatalogue::IgnorePlayerCollision("Obstacle", true);
}

void ThroughTheWall::Uninstall() { AbilityCatalogue::IgnorePlayerCollision("Obstacle", false); }
