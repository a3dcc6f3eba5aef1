#pragma once
// The titan: after a rest its seed and the hero's distance choose a walk that ends in a random fan, a jump onto the
// hero, or the fan at once. The first time its rest runs out at or below 65 % health it runs at five times its
// speed to the room's summoning point and summons four creeps around where it was set up; at or below 20 % it
// re-arms the run once and, arriving again, summons six around the room's centre.

#include "enemies/monsters/Boss.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/TemplateRef.h"

class Monster_20 : public Boss {
public:
    engine::TemplateRef creepTemplate;  // template: what it summons (as monster row 204)
    engine::AnimationCurve curve;       // template: the height of its jump over its course (0 to 1)
    bool reachThreseHold = false;       // a run to the summoning point has started
    bool summonPhase1 = false;          // the first summon has brought at least one creep
    bool resetState = false;            // the 20 % trigger has re-armed the run

    static constexpr int creepRow = 204;
    static constexpr float jumpDistance = 5;  // farther than this it jumps, nearer it fires

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Walk", "Run", "CastSpell", "Range"};
    }

protected:
    void BuildMachine() override;
};
