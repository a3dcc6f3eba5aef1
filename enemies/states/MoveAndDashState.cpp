/*
 * Chooses on each unfrozen frame between dashing, waiting and approaching, by the hero's distance
 * and by whether a dash is running. While one runs, a hero out of range makes it wait instead of
 * resuming the walk.
 */
#include "enemies/states/MoveAndDashState.h"

MoveAndDashState::MoveAndDashState(IMonster& enemy, bool isChasing, float dashRange, const engine::Vector3& center,
                                   float speed, float maxDistance, std::function<void()> action)
    : _maxDistance(maxDistance),
      _speed(speed),
      _center(center),
      _isChasing(isChasing),
      _dashRange(dashRange),
      _enemy(enemy),
      _action(std::move(action)),
      dash(enemy, stateComplete) {}

void MoveAndDashState::OnEnter() { dash.Begin(); }

void MoveAndDashState::OnUpdate() {
    if (!_enemy.IsFreezing() && _enemy.HasHero()) {
        if (_enemy.CheckDistanceWithTarget(_enemy.HeroPosition()) <= _dashRange)
            dash.Step(_speed * 3);
        else if (dash.IsDashing())
            dash.Wait();
        else
            _enemy.FollowPath(GetTarget(), _speed, {}, "Run");
    }
}

engine::Vector3 MoveAndDashState::GetTarget() {
    if (_isChasing) return _enemy.HeroPosition();
    // Drawn anew at each call, that is on each approach frame; no point is remembered.
    return _enemy.GetRandomPoint(_center, _maxDistance, 0);
}

void MoveAndDashState::OnExit() { dash.End(); }
