/*
 * Heads directly for a random destination kept on the monster and tests the line for obstacles
 * before each move. A blocked frame only replaces the destination, and the new line is tested on
 * the next update.
 */
#include "enemies/states/MoveRandomStraightState.h"

namespace {
constexpr float blockRange = 0.5f;
constexpr float arrivalDistance = 0.5f;
}  // namespace

MoveRandomStraightState::MoveRandomStraightState(IMonster& enemy, CenterType centerType, float maxDistance,
                                                 float minDistance, float speed, const engine::Vector3& centerCustom)
    : _enemy(enemy),
      _maxDistance(maxDistance),
      _minDistance(minDistance),
      _speed(speed),
      _centerCustom(centerCustom),
      _centerType(centerType) {}

void MoveRandomStraightState::OnEnter() {
    walked = 0;
    _center = ResolveCenter(_centerType, _enemy, _centerCustom);
    GetDestination();
}

void MoveRandomStraightState::GetDestination() {
    _enemy.SetRandomDestination(_enemy.GetRandomPoint(_center, _maxDistance, _minDistance));
}

void MoveRandomStraightState::OnUpdate() {
    if (_enemy.IsFreezing()) return;
    // Counted before the obstacle test, so frames spent redrawing use up the limit too. A monster
    // boxed in on all sides therefore still arrives in the end.
    walked += _enemy.DeltaTime();
    const engine::Vector3 destination = _enemy.RandomDestination();
    if (_enemy.IsPathBlocked(destination - _enemy.Position(), _enemy.ObstacleMask(), blockRange)) {
        GetDestination();
        return;
    }
    _enemy.Move(destination, _speed, "Run");
}

bool MoveRandomStraightState::IsArrived() const {
    return walked >= giveUpSeconds || _enemy.CheckDistanceWithTarget(_enemy.RandomDestination()) <= arrivalDistance;
}
