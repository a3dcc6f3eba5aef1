#pragma once
// Rest for a random time, optionally facing the hero at entry and creeping toward it. The species leave it once
// `time` has run out; bosses also branch on `stateSeed`.

#include "combat/IMonster.h"
#include "enemies/IState.h"

#include <functional>

class IdleState : public IState {
public:
    IdleState(IMonster& enemy, float intervalToNextState, std::function<void()> onExitCallback = {},
              int maxStateToTransition = 0, bool lookAtPlayer = false, bool moveToPlayer = false);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    float time = 0;     // seconds left, drawn in [1, interval] (or [interval, 1]) at each entry; stands while frozen
    int stateSeed = 0;  // drawn in [0, maxStateToTransition) at each entry

private:
    IMonster& _enemy;
    float _interval;
    int _maxStateToTransition;
    bool _lookAtPlayer;
    bool _moveToPlayer;
    std::function<void()> callback;
};
