#pragma once
// The hero walks over water for the rest of the run.
// The layer switch is global to the scene's physics; the hero's set-up of the next run switches it back.

#include "core/ConfigAbility.h"

class WaterWalker : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
    void Uninstall() override;
};
