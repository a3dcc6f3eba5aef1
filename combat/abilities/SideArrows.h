#pragma once
// One more side volley pair.

#include "core/ConfigAbility.h"

class SideArrows : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
