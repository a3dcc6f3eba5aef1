#pragma once
// The turtle gunner: as the shell gunner, and while it hides it keeps turning to the hero and firing straight at
// it, one bullet per 1/60 s of game time (the same count at any frame rate), once it has ever been hit.

#include "enemies/monsters/HidingShooter.h"

class Monster_34 : public HidingShooter {
public:
    static constexpr float fireInterval = 1.0f / 60;  // seconds of game time per bullet while hidden

protected:
    void OnHide() override { owed = 0; }
    void WhileHidden(float deltaTime) override;

private:
    float owed = 0;  // seconds of the hide not yet paid in bullets
};
