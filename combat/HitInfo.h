#pragma once
// An attacker's hit as input to EntityBase::CalculateDamage: who attacks, whether it flies, and the source kind.
// It carries no amount and lives within one call.

#include "combat/HitSource.h"

class EntityBase;

struct HitInfo {
    EntityBase* sourceDamage = nullptr;
    bool isFly = false;  // copied from the attacker; the formula does not read it
    HitSource hitType = HitSource::Body;
};
