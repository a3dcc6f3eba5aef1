#pragma once
// Wanders and ends every walk in the summoning of three creeps of row 201 within 3 of where it was set up; its rest
// (facing the hero) may instead lay three webs 3 to 5 from the hero, or summon at once. No limit on the creeps.

#include "enemies/monsters/Boss.h"
#include "engine/core/TemplateRef.h"

class Monster_28 : public Boss {
public:
    engine::TemplateRef webTemplate;    // template: the web it lays
    engine::TemplateRef creepTemplate;  // template: what it summons

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range", "CastSpell"}; }

protected:
    void BuildMachine() override;
};
