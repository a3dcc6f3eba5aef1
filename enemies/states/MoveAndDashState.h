#pragma once
// Approach (chasing the hero, or heading for fresh random points around a centre), then dash once the hero is
// within `dashRange`; complete when the dash is over.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "enemies/states/DashRun.h"

#include <functional>

class MoveAndDashState : public IState {
public:
    MoveAndDashState(IMonster& enemy, bool isChasing, float dashRange, const engine::Vector3& center, float speed,
                     float maxDistance, std::function<void()> action = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    // Public so species may set them directly.
    float _maxDistance;
    float _speed;
    engine::Vector3 _center;
    bool _isChasing;
    float _dashRange;
    bool stateComplete = false;

private:
    [[nodiscard]] engine::Vector3 GetTarget();

    IMonster& _enemy;
    [[maybe_unused]] std::function<void()> _action;
    DashRun dash;
};
