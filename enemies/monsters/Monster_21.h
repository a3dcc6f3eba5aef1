#pragma once
// Chases the hero for 1.5 s, then, one after each chase: a shower of five or six meteors, a double aimed 3-way fan,
// and the summoning of one creep of row 106 within 3 of where it was set up; and again, without a limit. Only the
// attack's hit frame ends a volley.

#include "enemies/monsters/Boss.h"
#include "engine/core/TemplateRef.h"

class Monster_21 : public Boss {
public:
    engine::TemplateRef creepTemplate;  // template: what it summons

    void OnEndAttack() override {}
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "MeleeLeft", "MeleeRight", "CastSpell"};
    }

protected:
    void BuildMachine() override;
};
