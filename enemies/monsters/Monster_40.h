#pragma once
// The leaper: after a rest it jumps at the hero three times in a row, or fires an empty volley (an attack with no
// bullet), or chases the hero until it stands by it and then fires it. When its health first runs out it does not
// die at once: it runs to the room's summoning point (ending where it stands if it does not get there within a few
// seconds), turns to the hero, casts invincible for 5 s, and only then dies. The death run belongs to one life.

#include "enemies/Monster.h"
#include "engine/animation/AnimationCurve.h"

class Monster_40 : public Monster {
public:
    engine::AnimationCurve curve;  // template: the height of its jumps over their course (0 to 1)
    bool reachThreseHold = false;  // its death run has started in this life
    bool isRevived = false;        // its death run has ended: from now on health below 1 kills it

    static constexpr float castSeconds = 5;

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "DashAttack", "Range", "CastSpell", "HideToIdle"};
    }

protected:
    void BuildMachine() override;
};
