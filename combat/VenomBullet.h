#pragma once
// A poisoning shot: straight ahead; a hit deals the damage and poisons the victim: half a second later
// "Poison_in_Enemy" shows on it and it takes three ticks of 50, a second apart. Every hit poisons anew; the poison
// runs on the victim and ends with it.

#include "combat/EnemyBullet.h"

class VenomBullet : public EnemyBullet {
public:
    static constexpr int tickDamage = 50;
    static constexpr int ticks = 3;
    static constexpr float onsetDelay = 0.5f;  // seconds
    static constexpr float tickInterval = 1;   // seconds
    static constexpr const char* particlePath = "ParticlePrefab/Poison_in_Enemy";

    void OnEntityCollision(EntityBase& entity) override;

protected:
    void Update() override;
};
