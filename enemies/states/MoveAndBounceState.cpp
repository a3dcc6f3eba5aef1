/*
 * Moves along the facing direction each frame, lets the monster bounce, then draws a new diagonal
 * if a wall is still close ahead.
 */
#include "enemies/states/MoveAndBounceState.h"

namespace {
constexpr int bounceRays = 3;
constexpr float wallAhead = 0.5f;
}  // namespace

// A draw of 2 gives 2 * 90 + 45 = 225 degrees.
void MoveAndBounceState::Rotate() { _enemy.SetYaw(static_cast<float>(_enemy.RandomRange(0, 4) * 90 + 45)); }

void MoveAndBounceState::OnUpdate() {
    _enemy.Translate(_enemy.Forward() * _speed * _enemy.DeltaTime());
    _enemy.PlayAnimation("Run");
    _enemy.BounceWall(_enemy.ObstacleMask(), bounceRays);
    if (_enemy.IsPathBlocked(_enemy.Forward(), _enemy.ObstacleMask(), wallAhead)) Rotate();
}
