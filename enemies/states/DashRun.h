#pragma once
// The dash shared by the dash states: at triple speed to the spot where the hero stood in the first dash frame of
// the visit; snapped onto it once within 0.25, then complete 250 ms (real time) later. A dash that never gets there
// (a wall in the way, the hero out of range for good) completes after a few seconds of trying.

#include "combat/IMonster.h"
#include "engine/core/Scope.h"

class DashRun {
public:
    // `stateComplete`: the owning state's completion flag, which the dash sets and clears.
    DashRun(IMonster& enemy, bool& stateComplete) : enemy(enemy), complete(stateComplete), visit(enemy.Host()) {}

    // A new visit of the dash state.
    void Begin() { visit.Begin(); }
    // One dash frame at `speed` (already tripled).
    void Step(float speed);
    // A frame in which a started dash waits for the hero to come back within range.
    void Wait();
    // The visit ends: nothing pending completes any more.
    void End();

    [[nodiscard]] bool IsDashing() const { return isDashing; }

    static constexpr float snapDistance = 0.25f;
    static constexpr int settleMilliseconds = 250;
    static constexpr float giveUpSeconds = 3;  // of dashing or waiting in one visit

    engine::Vector3 targetPos{};
    bool targetExist = false;

private:
    void GetTargetToDash();
    void CheckDashComplete();
    void Settle();
    void Finish();

    IMonster& enemy;
    bool isDashing = false;
    bool& complete;
    bool settling = false;  // the 250 ms completion is pending
    float dashTime = 0;     // seconds since the dash began
    engine::Scope visit;
};
