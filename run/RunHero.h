#pragma once
// What the run asks of its hero, in one place: set-up at spawn (stats, weapon, the room's monsters, experience
// curve, abilities), progress kept at every gate and restored by a resume, and the steps of a room change. The
// hero's entity is the component on the hero template; its progress (level, experience, thresholds, weapon) lives
// here while the run holds the hero.

#include "combat/EntityBase.h"
#include "engine/core/Object.h"

#include <memory>

class RunHero {
public:
    engine::LifeRef<EntityBase> entity;
    int weaponID = 0;
    int level = 1;
    int exp = 0;
    int maxExp = 0;    // experience that reaches the next level; 0 at the top level
    int maxLevel = 1;  // the top level of a run
    int bulletId = 1;

    [[nodiscard]] EntityBase* Get() const { return entity.Get(); }
    [[nodiscard]] bool IsSpawned() const { return entity.Get() != nullptr; }

    // set-up at spawn
    void InitStats(const Stats& stats);
    void OnInit();
    void InstallAbility(std::shared_ptr<Config::AbilityBase> ability);
    // Recomputes the stats after the base changed (the devil's price, a resume).
    void Recalculate();

    // a room change
    void Reset();
    void SetMoveTrail(bool on);
    void AimNearest();
    void OnJoystickRelease();

    // health now, whole
    [[nodiscard]] int Health() const;
    void SetHealth(int value);
    void Forget() { *this = RunHero(); }
};
