#pragma once
// The dash alone: when the hero is within `dashRange`, dash at it; complete when the dash is over.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "enemies/states/DashRun.h"

class DashState : public IState {
public:
    DashState(IMonster& enemy, float dashRange, int speed);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    [[nodiscard]] bool stateComplete() const { return _stateComplete; }
    void stateComplete(bool value) { _stateComplete = value; }

private:
    IMonster& _enemy;
    int _speed;
    float _dashRange;
    bool _stateComplete = false;
    DashRun dash;
};
