#pragma once
// Walk the navigation path to a fixed point. Arrived within 0.5 of it, when the way is blocked, or after a few
// seconds when the point is never reached.

#include "combat/IMonster.h"
#include "enemies/IState.h"

#include <functional>
#include <string>

class MoveToPointState : public IState {
public:
    MoveToPointState(IMonster& enemy, const engine::Vector3& destination, float speed,
                     std::function<void()> onEnterCallback, std::string animName);

    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override;
    [[nodiscard]] bool IsArrived() const;

    engine::Vector3 target{};
    static constexpr float giveUpSeconds = 5;  // of one visit

private:
    IMonster& _enemy;
    engine::Vector3 _destination;
    float _speed;
    std::function<void()> _onEnterCallback;
    std::string _animName;
    float walked = 0;
};
