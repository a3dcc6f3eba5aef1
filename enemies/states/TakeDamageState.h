#pragma once
// A state that does nothing (kept for species that want a named pause).

#include "combat/IMonster.h"
#include "enemies/IState.h"

class TakeDamageState : public IState {
public:
    explicit TakeDamageState(IMonster& enemy) : _enemy(enemy) {}

    void OnEnter() override {}
    void OnExit() override {}
    void OnUpdate() override {}

private:
    [[maybe_unused]] IMonster& _enemy;
};
