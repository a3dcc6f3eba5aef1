#pragma once
// Walks to a point up to 3 from itself, fires one aimed bullet, rests, and walks again; once per life, when its
// health falls to half, it hides in its shell, invincible for `invincibleDuration` seconds, whatever it was doing.

#include "enemies/Monster.h"

class HidingShooter : public Monster {
public:
    float invincibleDuration = 3;  // template: seconds of the hide
    bool reachThreseHold = false;  // the hide has started in this life

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "Range", "Hide", "HideToIdle"};
    }

protected:
    void BuildMachine() override;
    // Each frame of the hide, with the frame's seconds of game time (nothing by default).
    virtual void WhileHidden(float /*deltaTime*/) {}
    // A new hide begins.
    virtual void OnHide() {}
};
