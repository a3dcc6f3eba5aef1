#pragma once
// A shield: invincible for `duration` seconds (with a per-frame callback meanwhile), then vulnerable again and
// complete 0.5 s later. Leaving the state ends the shield at once.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>

class InvincibleState : public IState {
public:
    InvincibleState(IMonster& enemy, float duration, std::string animName,
                    std::function<void()> startInvincibleCallback = {},
                    std::function<void(float)> inInvincibleCallback = {},
                    std::function<void()> doneInvincibleCallback = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    engine::Coroutine BecomeInvincible();
    void StopFrameCallback();

    IMonster& _enemy;
    float _duration;  // seconds of game time
    std::string _animName;
    std::function<void()> _startInvincibleCallback;    // runs as the state is entered
    std::function<void(float)> _inInvincibleCallback;  // each frame of the shield, with the frame time
    std::function<void()> _doneInvincibleCallback;
    engine::Delegate<void(float)> frameCallback;  // this visit's registration of the per-frame callback
    engine::Scope visit;
};
