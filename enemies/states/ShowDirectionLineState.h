#pragma once
// Show the aim line along the monster's facing, reflected off walls, for `upTime` seconds (`time` counts down).

#include "combat/IMonster.h"
#include "enemies/IState.h"

class ShowDirectionLineState : public IState {
public:
    ShowDirectionLineState(IMonster& enemy, int reflectionTime, float maxLength, float upTime)
        : _enemy(enemy), _reflectionTime(reflectionTime), _maxLength(maxLength), _uptime(upTime) {}

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    float time = 0;  // seconds left

private:
    IMonster& _enemy;
    int _reflectionTime;
    float _maxLength;
    float _uptime;
};
