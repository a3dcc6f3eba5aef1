/*
 * Charges the monster at a destination fixed on entry, so a hero who moves later is not followed.
 * OnEnter computes the course, OnUpdate moves and raises stateComplete, and OnExit clears that
 * flag for the next visit.
 */
#include "enemies/states/MoveWithDirState.h"

#include "core/GameUpdate.h"

namespace {
constexpr float wallAhead = 1;
constexpr float arrivalDistance = 0.5f;
}  // namespace

MoveWithDirState::MoveWithDirState(IMonster& enemy, float speed, std::function<void(float)> action)
    : _enemy(enemy), _speed(speed), _action(std::move(action)), visit(enemy.Host()) {}

void MoveWithDirState::OnEnter() {
    visit.Begin();
    charged = 0;
    const engine::Vector3 position = _enemy.Position();
    dir = _enemy.HasHero() ? _enemy.HeroPosition() - position : engine::Vector3{};
    _maxDistance = engine::math::Magnitude(dir);
    // The offset is scaled by its own length, so the reach is the distance squared: a hero 4 units
    // away gives a destination 16 units from the start.
    finalDestination = position + dir * _maxDistance;
    // Nowhere to charge without a hero.
    if (_maxDistance <= 0) stateComplete = true;
    if (_action) frameCallback = engine::Delegate<void(float)>(_action, visit);
}

void MoveWithDirState::OnUpdate() {
    _enemy.Move(finalDestination, _speed, "Run");
    if (frameCallback) GameUpdate::AddUpdate(frameCallback);
    charged += _enemy.DeltaTime();
    if (charged >= giveUpSeconds || _enemy.IsPathBlocked(dir, _enemy.ObstacleMask(), wallAhead)) stateComplete = true;
}

bool MoveWithDirState::IsArrived() const { return _enemy.CheckDistanceWithTarget(finalDestination) <= arrivalDistance; }

void MoveWithDirState::OnExit() {
    visit.End();
    stateComplete = false;
    if (frameCallback) GameUpdate::RemoveUpdate(frameCallback);
    frameCallback = {};
}
