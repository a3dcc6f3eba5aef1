#pragma once
// Run along the diagonals and bounce off walls, forever (also while frozen): the species that use it stay in it.

#include "combat/IMonster.h"
#include "enemies/IState.h"

class MoveAndBounceState : public IState {
public:
    MoveAndBounceState(IMonster& enemy, const engine::Vector3& center, float maxDistance, float speed)
        : _enemy(enemy), _speed(speed), _center(center), _maxDistance(maxDistance) {}

    void OnEnter() override { Rotate(); }
    void OnExit() override {}
    void OnUpdate() override;

private:
    // Face one of the four diagonals (45, 135, 225 or 315 degrees), drawn at random.
    void Rotate();

    IMonster& _enemy;
    float _speed;
    [[maybe_unused]] engine::Vector3 _center;
    [[maybe_unused]] float _maxDistance;
};
