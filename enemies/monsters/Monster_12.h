#pragma once
// Waits, then chases the hero along the navigation path for good. Dying with the template's spawnMonsterOnDeath set,
// it splits into two summons of row 112 per creep template, each within 0.75 of the corpse.

#include "enemies/Monster.h"
#include "engine/core/TemplateRef.h"

#include <vector>

class Monster_12 : public Monster {
public:
    std::vector<engine::TemplateRef> creepTemplates;  // template: what it splits into

protected:
    void BuildMachine() override;
};
