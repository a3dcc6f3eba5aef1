#pragma once
// A spike trap on the floor: an entity tagged "Player" inside its trigger takes 60 as a trap hit, at most once a
// second of game time per trap.

#include "engine/core/Component.h"

class SpikeTrap : public engine::Behaviour {
public:
    static constexpr int damage = 60;
    static constexpr float interval = 1;  // seconds of game time

    float currentTime = -1e9f;  // game time of the last hit

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void Bite(engine::Collider& other);
};
