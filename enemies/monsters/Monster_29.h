#pragma once
// The hermit: walks and fires a 3-way fan. With its health in (25 %, 65 %] it hides invincible for 5 s, firing
// straight at the hero every 0.5 s; at or below 25 % for 4 s, firing a random ring of "Bullet_17" every second.
// Each hide once per life, and only as it rests.

#include "enemies/monsters/Boss.h"

class Monster_29 : public Boss {
public:
    bool reach65ThreseHold = false;  // the first hide has started in this life
    bool reach25ThreseHold = false;  // the second hide has started in this life
    float tempTime = 0;              // game time of its last shot while hidden

    static constexpr const char* ringBullet = "Bullet_17";

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "Range", "Hide", "HideToIdle"};
    }

protected:
    void BuildMachine() override;

private:
    // Each frame of a hide: a shot once `interval` seconds have passed since the last.
    void FireRing();
    void FireAtHero();
    [[nodiscard]] bool ShotDue(float interval);
};
