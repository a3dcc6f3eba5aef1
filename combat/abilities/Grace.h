#pragma once
// More health-drop healing from lost health.

#include "core/ConfigAbility.h"

class Grace : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
