#pragma once
// Chases the hero for 1.5 s, then, one after each chase: a double aimed 8-way ring, a double aimed 3-way fan, and a
// meteor on the hero that hatches a creep of row 106 where it lands; and again. Only the attack's hit frame ends a
// volley.

#include "enemies/monsters/Boss.h"
#include "engine/core/TemplateRef.h"

class Monster_11 : public Boss {
public:
    engine::TemplateRef creepTemplate;  // template: what its meteor hatches

    void OnEndAttack() override {}
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "MeleeLeft", "MeleeRight", "CastSpell"};
    }

protected:
    void BuildMachine() override;
};
