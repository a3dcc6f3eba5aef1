/*
 * Steers at the hero's current position on each update, so the course follows a hero who moves.
 * IsArrived is a separate query that changes nothing; transitions poll it.
 */
#include "enemies/states/ChaseState.h"

namespace {
constexpr float arrivalDistance = 0.5f;
}

ChaseState::ChaseState(IMonster& enemy, float speed, bool isFly, std::function<void()> action, std::string animName)
    : _enemy(enemy), _speed(speed), _action(std::move(action)), _animName(std::move(animName)), _isFly(isFly) {}

void ChaseState::OnUpdate() {
    // A frozen monster gets no movement call at all, by path or by air.
    if (_enemy.IsFreezing()) return;
    if (_isFly) {
        if (_enemy.HasHero()) _enemy.Move(_enemy.HeroPosition(), _speed, _animName);
    } else {
        _enemy.FollowPath(_enemy.HeroPosition(), _speed, _action, _animName);
    }
}

bool ChaseState::IsArrived() const {
    // Without a hero it has not arrived, whatever position HeroPosition returns.
    return _enemy.HasHero() && _enemy.CheckDistanceWithTarget(_enemy.HeroPosition()) <= arrivalDistance;
}
