/*
 * Runs the shield as a coroutine tied to the visit: it raises invincibility, optionally registers
 * a per-frame callback, waits, then takes both down and completes after a short delay. Exit takes
 * down the same things itself, because a visit that ends early never reaches the coroutine's own
 * cleanup.
 */
#include "enemies/states/InvincibleState.h"

#include "core/GameUpdate.h"
#include "engine/core/Component.h"

namespace {
constexpr float afterShield = 0.5f;  // seconds between the end of the shield and completion
}

InvincibleState::InvincibleState(IMonster& enemy, float duration, std::string animName,
                                 std::function<void()> startInvincibleCallback,
                                 std::function<void(float)> inInvincibleCallback,
                                 std::function<void()> doneInvincibleCallback)
    : _enemy(enemy),
      _duration(duration),
      _animName(std::move(animName)),
      _startInvincibleCallback(std::move(startInvincibleCallback)),
      _inInvincibleCallback(std::move(inInvincibleCallback)),
      _doneInvincibleCallback(std::move(doneInvincibleCallback)),
      visit(enemy.Host()) {}

void InvincibleState::OnEnter() {
    visit.Begin();
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
    _enemy.Host().StartCoroutine(BecomeInvincible(), visit);
}

engine::Coroutine InvincibleState::BecomeInvincible() {
    _enemy.SetInvincible(true);
    if (_startInvincibleCallback) _startInvincibleCallback();
    if (_inInvincibleCallback) {
        // Kept in a member because the removal needs the delegate that was registered.
        frameCallback = engine::Delegate<void(float)>(_inInvincibleCallback, visit);
        GameUpdate::AddUpdate(frameCallback);
    }
    co_await engine::WaitForSeconds{_duration};
    StopFrameCallback();
    _enemy.SetInvincible(false);
    co_await engine::WaitForSeconds{afterShield};
    if (_doneInvincibleCallback) _doneInvincibleCallback();
    // With a duration of 2 the shield drops at 2 s and this is set at 2.5 s.
    stateComplete = true;
}

void InvincibleState::StopFrameCallback() {
    // Empty when no callback was given or it was already removed, so the coroutine and OnExit can
    // both call this.
    if (!frameCallback) return;
    GameUpdate::RemoveUpdate(frameCallback);
    frameCallback = {};
}

void InvincibleState::OnExit() {
    visit.End();
    StopFrameCallback();
    stateComplete = false;
    _enemy.SetInvincible(false);
}
