/*
 * Draws a rest time and a seed at entry, then counts the time down while the monster stands or
 * creeps.
 */
#include "enemies/states/IdleState.h"

namespace {
constexpr float creepSpeed = 0.5f;  // how fast a moving idle walks at the hero
}

IdleState::IdleState(IMonster& enemy, float intervalToNextState, std::function<void()> onExitCallback,
                     int maxStateToTransition, bool lookAtPlayer, bool moveToPlayer)
    : _enemy(enemy),
      _interval(intervalToNextState),
      _maxStateToTransition(maxStateToTransition),
      _lookAtPlayer(lookAtPlayer),
      _moveToPlayer(moveToPlayer),
      callback(std::move(onExitCallback)) {}

void IdleState::OnEnter() {
    // Passes the offset from monster to hero, a direction rather than a world position.
    if (_enemy.HasHero() && _lookAtPlayer) _enemy.RotateTowardPoint(_enemy.HeroPosition() - _enemy.Position());
    time = _enemy.RandomRange(1.0f, _interval);
    stateSeed = _enemy.RandomRange(0, _maxStateToTransition);
}

void IdleState::OnUpdate() {
    if (_enemy.IsFreezing()) return;
    if (_moveToPlayer) {
        // Without a hero a moving idle does not fall back to Idle(); only the time runs on.
        if (_enemy.HasHero()) _enemy.FollowPath(_enemy.HeroPosition(), creepSpeed, {}, "Run");
    } else {
        _enemy.Idle();
    }
    // Not clamped, so it can fall below zero: test for <= 0, not for equality.
    time -= _enemy.DeltaTime();
}

void IdleState::OnExit() {
    if (callback) callback();
}
