#pragma once
// A close-range swing: the melee detector among the monster's children is switched on at the hit frame and off at
// the end of the attack (its contact deals the monster's contact damage); complete at the end of the attack.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/Scope.h"

#include <string>

class MeleeState : public IState {
public:
    MeleeState(IMonster& enemy, std::string animName);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    void HitFrame();
    void Complete();
    void SwitchOff();

    IMonster& _enemy;
    std::string _anim;
    bool detecting = false;  // the detector is on
    engine::Scope visit;
};
