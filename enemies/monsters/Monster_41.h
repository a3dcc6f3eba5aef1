#pragma once
// The warlord: it chases the hero for 2 s, then waits where the chase left it until the hero is within 1 and
// swings. At 75 % health it summons three creeps where it was spawned, at 50 % it raises two pillars 3 from the
// hero; each once per life.

#include "enemies/Monster.h"
#include "engine/core/TemplateRef.h"

class Monster_41 : public Monster {
public:
    engine::TemplateRef creepTemplate;   // template: what it summons (as monster row 401)
    engine::TemplateRef pillarTemplate;  // template: the pillar it raises
    int meleeSeed = 0;                   // which swing follows a chase (one swing only: always 0)
    bool reach75percent = false;         // the creep summon has started in this life
    bool reach50percent = false;         // the pillars have been raised in this life

    static constexpr int creepRow = 401;

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "Melee1", "Summon", "CastSpell"};
    }

protected:
    void BuildMachine() override;
};
