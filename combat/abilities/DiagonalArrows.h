#pragma once
// One more diagonal volley pair.

#include "core/ConfigAbility.h"

class DiagonalArrows : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
