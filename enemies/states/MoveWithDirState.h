#pragma once
// A straight charge at the hero and on past it: the destination is the start + `dir` x |dir|, `dir` running from
// the monster to the hero at entry, so the charge ends at a wall; complete when a wall is within 1 ahead (or after
// a few seconds). `action` receives the frame time in every frame from the first update of a visit until the state
// is left.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/Delegate.h"
#include "engine/core/Scope.h"

#include <functional>

class MoveWithDirState : public IState {
public:
    MoveWithDirState(IMonster& enemy, float speed, std::function<void(float)> action = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    [[nodiscard]] bool IsArrived() const;  // within 0.5 of the destination

    engine::Vector3 finalDestination{};
    engine::Vector3 dir{};  // monster to hero at entry, not normalised
    bool stateComplete = false;
    static constexpr float giveUpSeconds = 5;  // of one visit

private:
    IMonster& _enemy;
    float _speed;
    float _maxDistance = 0;
    std::function<void(float)> _action;
    engine::Delegate<void(float)> frameCallback;  // this visit's registration of `_action`
    float charged = 0;                            // seconds of this visit
    engine::Scope visit;
};
