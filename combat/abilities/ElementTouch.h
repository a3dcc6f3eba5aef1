#pragma once
// The base of the four element on-hit abilities (blaze, freeze, bolt, poison touch): the install remembers the
// owner and makes the element the run's hit effect and hit sound (the last element installed decides); each
// trigger starts the element on its victim when the victim's object is active.

#include "core/ConfigAbility.h"

#include <string_view>

class ElementTouch : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;

protected:
    ElementTouch(std::string_view hitEffect, int hitSoundId) : hitEffect_(hitEffect), hitSoundId_(hitSoundId) {}
    // Remembers the victim; the owner that starts the element on it, or null when the owner is gone or the
    // victim's object is not active.
    [[nodiscard]] EntityBase* OwnerFor(EntityBase& target);

private:
    std::string_view hitEffect_;  // of "ParticlePrefab"
    int hitSoundId_;
};
