#pragma once
// The sandworm: after a rest (facing the hero) it chases the hero for 2 s and fires a 9-way fan, fires the fan at
// once, or burrows to the hero and chases from there. The first time its rest has run out at or below half health
// it summons a turret at each corner of the room (one per template of its list, in corner order); once per life,
// even when the list brings nothing.

#include "enemies/monsters/Boss.h"
#include "engine/core/TemplateRef.h"

#include <vector>

class Monster_31 : public Boss {
public:
    std::vector<engine::TemplateRef> listCreep;  // template: the turrets, one per corner (up to four)
    bool reachedThreseHold = false;              // the corner summon has started in this life

    static constexpr int turretRow = 403;

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "Range", "Burrow", "Emerge", "CastSpell"};
    }

protected:
    void BuildMachine() override;
};
