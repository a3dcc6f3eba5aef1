/*
 * Turns each unfrozen frame with a hero into one dash step in range or one wait out of range,
 * which counts only after a dash has started.
 */
#include "enemies/states/DashState.h"

DashState::DashState(IMonster& enemy, float dashRange, int speed)
    : _enemy(enemy), _speed(speed), _dashRange(dashRange), dash(enemy, _stateComplete) {}

void DashState::OnEnter() { dash.Begin(); }

void DashState::OnUpdate() {
    if (_enemy.IsFreezing() || !_enemy.HasHero()) return;
    if (_enemy.CheckDistanceWithTarget(_enemy.HeroPosition()) <= _dashRange)
        dash.Step(static_cast<float>(_speed * 3));
    else
        dash.Wait();
}

void DashState::OnExit() { dash.End(); }
