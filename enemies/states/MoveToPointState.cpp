/*
 * Follows the path to a point fixed at construction, and reports arrival by elapsed time, a nearby
 * obstacle or distance.
 */
#include "enemies/states/MoveToPointState.h"

namespace {
constexpr float blockRange = 1;
constexpr float arrivalDistance = 0.5f;
}  // namespace

MoveToPointState::MoveToPointState(IMonster& enemy, const engine::Vector3& destination, float speed,
                                   std::function<void()> onEnterCallback, std::string animName)
    : _enemy(enemy),
      _destination(destination),
      _speed(speed),
      _onEnterCallback(std::move(onEnterCallback)),
      _animName(std::move(animName)) {}

void MoveToPointState::OnEnter() {
    walked = 0;
    if (_onEnterCallback) _onEnterCallback();
    target = _destination;
}

void MoveToPointState::OnUpdate() {
    _enemy.FollowPath(target, _speed, {}, _animName);
    walked += _enemy.DeltaTime();
}

bool MoveToPointState::IsArrived() const {
    // Ends the walk even when the point is never reached.
    if (walked >= giveUpSeconds) return true;
    // An obstacle within 1 on the way counts as arrival, so true does not mean that the monster
    // stands at the point.
    if (_enemy.IsPathBlocked(target - _enemy.Position(), _enemy.ObstacleMask(), blockRange)) return true;
    return _enemy.CheckDistanceWithTarget(target) <= arrivalDistance;
}
