#pragma once
// Sink, travel hidden and emerge elsewhere: at the hero, at a random point between `minDistance` and `maxDistance`
// from it (`randomEmerge`), or at `emergePos`. Hidden, the monster has no trigger, no HP bar (unless a boss) and is
// no target; a crack mark shows where it went down and where it comes up. Complete once it stands again. A
// monster frozen at entry burrows when the freeze ends. Leaving the state mid-burrow ends the burrow at once: the
// monster stays where it is, above ground and shown, a target again unless it is dead, and both marks go back.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>
#include <vector>

class BurrowState : public IState {
public:
    BurrowState(IMonster& enemy, float minburrowDuration, float maxBurrowDuration, std::string animBurrow,
                std::string animEmerge, bool followPlayer, const engine::Vector3& emergePos, bool randomEmerge,
                float maxDistance, float minDistance, std::function<void()> callback = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    bool stateComplete = false;
    std::vector<engine::LifeRef<engine::GameObject>> mark;  // the crack marks of this visit

private:
    void TryStart();
    engine::Coroutine BurrowAndEmerge();
    void Hide();
    void Show();
    void DespawnMarks();

    IMonster& _enemy;
    std::string _animBurrow;
    std::string _animEmerge;
    engine::Vector3 _targetPosition{};
    float _minBurrowDuration;
    float _maxBurrowDuration;
    float _maxDistance;
    float _minDistance;
    std::function<void()> _callback;
    bool _random;
    bool _followPlayer;
    engine::Vector3 _emergePos;
    bool started = false;  // the burrow of this visit has begun
    bool hidden = false;   // the monster is (still) underground or rising
    engine::Scope visit;
};
