#pragma once
// The witch: after a rest it chases the hero for 2 s and fires a short burst of five aimed shots, summons three
// creeps, or lays five webs 3 to 5 from the hero. Below half health it summons six creeps once, below a fifth it
// fires a long burst of twenty once (each once per life).

#include "enemies/Monster.h"
#include "engine/core/TemplateRef.h"

class Monster_38 : public Monster {
public:
    engine::TemplateRef creepTemplate;  // template: what it summons (as monster row 201)
    engine::TemplateRef webTemplate;    // template: the web it lays
    bool reach50percent = false;        // the six-creep summon has started in this life
    bool reach20percent = false;        // the long burst has started in this life

    static constexpr int creepRow = 201;

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Walk", "Range", "CastSpell"}; }

protected:
    void BuildMachine() override;
};
