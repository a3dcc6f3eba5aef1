/*
 * Locks a target on the first step, moves toward it on each step, and completes either through a
 * delayed settle or through the time limit; both routes meet in Finish.
 */
#include "enemies/states/DashRun.h"

#include "engine/core/Component.h"

void DashRun::Step(float speed) {
    isDashing = true;
    GetTargetToDash();
    enemy.Move(targetPos, speed, "DashAttack");
    CheckDashComplete();
    Wait();
}

void DashRun::Wait() {
    // Once settling, the timer alone completes the dash, so the time limit no longer counts.
    if (!isDashing || settling) return;
    dashTime += enemy.DeltaTime();
    if (dashTime >= giveUpSeconds) Finish();
}

void DashRun::GetTargetToDash() {
    if (targetExist) return;
    targetPos = enemy.HeroPosition();
    targetExist = true;
}

void DashRun::CheckDashComplete() {
    if (settling || engine::math::Distance(enemy.Position(), targetPos) >= snapDistance) return;
    enemy.SetPosition(targetPos);
    settling = true;
    engine::RunAfterMs(visit, settleMilliseconds, [this] { Finish(); });
}

void DashRun::Finish() {
    isDashing = false;
    complete = true;
}

void DashRun::End() {
    // Ended before the flags are cleared, so a pending settle can't mark the next visit complete.
    visit.End();
    targetPos = {};
    targetExist = false;
    complete = false;
    isDashing = false;
    settling = false;
    dashTime = 0;
}
