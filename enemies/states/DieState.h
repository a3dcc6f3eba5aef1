#pragma once
// The end: the monster dies as it enters and never leaves (the die transition keeps holding).

#include "combat/IMonster.h"
#include "enemies/IState.h"

#include <functional>

class DieState : public IState {
public:
    explicit DieState(IMonster& enemy, std::function<void()> action = {});

    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override {}
    [[nodiscard]] bool IsDeathState() const override { return true; }

private:
    IMonster& _enemy;
    std::function<void()> _action;  // runs as soon as the death has begun, before its animation ends
};
