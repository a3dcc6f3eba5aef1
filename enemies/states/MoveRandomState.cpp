/*
 * Picks a random destination at entry and walks the path to it, while IsArrived judges the end
 * from timer, obstacles and distance. The destination is stored on the monster, not in this state,
 * so setting it elsewhere during a visit redirects the walk.
 */
#include "enemies/states/MoveRandomState.h"

namespace {
constexpr int maxRedraws = 10;  // one more fallback after this many ends the walk
constexpr float laterTimeOut = 3;
constexpr float arrivalDistance = 0.65f;
constexpr float blockRange = 1;
}  // namespace

MoveRandomState::MoveRandomState(IMonster& enemy, CenterType centerType, float maxDistance, float speed,
                                 std::string animName, float minDistance, const engine::Vector3& customCenter)
    : _enemy(enemy),
      _centerCustom(customCenter),
      _centerType(centerType),
      _maxDistance(maxDistance),
      _speed(speed),
      _animName(std::move(animName)),
      _minDistance(minDistance),
      redraw([this] { Redraw(); }) {}

void MoveRandomState::OnEnter() {
    _center = ResolveCenter(_centerType, _enemy, _centerCustom);
    _enemy.SetRandomDestination(_enemy.GetRandomPoint(_center, _maxDistance, _minDistance));
}

void MoveRandomState::OnUpdate() {
    if (_enemy.IsFreezing()) return;
    _enemy.FollowPath(_enemy.RandomDestination(), _speed, redraw, _animName);
    timeOut -= _enemy.DeltaTime();
}

void MoveRandomState::Redraw() {
    // Tested before the increment, so counts 0 to 10 each redraw and the twelfth failure ends the
    // walk.
    if (count > maxRedraws) {
        // Zero makes the next IsArrived call return true.
        timeOut = 0;
        return;
    }
    _enemy.SetRandomDestination(_enemy.GetRandomPoint(_center, _maxDistance, _minDistance));
    ++count;
}

bool MoveRandomState::IsArrived() const {
    if (timeOut <= 0) return true;
    const engine::Vector3 destination = _enemy.RandomDestination();
    if (_enemy.IsPathBlocked(destination - _enemy.Position(), _enemy.ObstacleMask(), blockRange)) return true;
    return _enemy.CheckDistanceWithTarget(destination) <= arrivalDistance;
}

void MoveRandomState::OnExit() {
    // The timer is refilled only here, which is why the first visit runs on the member's initial
    // value instead.
    timeOut = laterTimeOut;
    count = 0;
}
