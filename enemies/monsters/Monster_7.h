#pragma once
// Bounces through the room without pause, off walls and obstacles, and rests only while the hero is dead. Dying
// with the template's spawnMonsterOnDeath set, it splits into three summons of row 112 per creep template, each at a
// random walkable point within 3 of the corpse.

#include "enemies/monsters/Boss.h"
#include "engine/core/TemplateRef.h"

#include <vector>

class Monster_7 : public Boss {
public:
    std::vector<engine::TemplateRef> creepTemplates;  // template: what it splits into

protected:
    void BuildMachine() override;
};
