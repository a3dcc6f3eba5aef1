#pragma once
// Chase the hero along the navigation path for `duration` seconds of unfrozen time, then report arrival. The chase
// is a routine of the visit: leaving the state ends it.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>

class ChaseWithDurationState : public IState {
public:
    ChaseWithDurationState(IMonster& enemy, float duration, float speed, std::function<void()> action,
                           std::string animName);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override {}
    [[nodiscard]] bool IsArrived() const { return isArrived; }

    float time = 0;  // seconds chased in this visit
    bool isArrived = false;

private:
    engine::Coroutine Chase();

    IMonster& _enemy;
    float _duration;
    float _speed;
    std::function<void()> _action;  // runs when the time is up
    std::string _animName;
    engine::Scope visit;
};
