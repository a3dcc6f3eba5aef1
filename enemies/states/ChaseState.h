#pragma once
// Run at the hero: along the navigation path, or straight through the air when flying. Never completes by itself;
// the species leave it on a distance or another condition.

#include "combat/IMonster.h"
#include "enemies/IState.h"

#include <functional>
#include <string>

class ChaseState : public IState {
public:
    ChaseState(IMonster& enemy, float speed, bool isFly, std::function<void()> action, std::string animName);

    void OnEnter() override {}
    void OnExit() override {}
    void OnUpdate() override;
    [[nodiscard]] bool IsArrived() const;  // within 0.5 of the hero

private:
    IMonster& _enemy;
    float _speed;
    IMonster::Action _action;  // runs when no path leads to the hero
    std::string _animName;
    bool _isFly;
};
