#pragma once
// Place `numberSpawn` growing objects, at the monster or at random points between `radiusMin` and `radiusMax` from
// the hero (`randomAroundTarget`); `callback` once after all of them; complete at once.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

class SpawnObjectState : public IState {
public:
    SpawnObjectState(IMonster& enemy, const engine::GameObject* objectTemplate, int numberSpawn,
                     std::function<void()> callback, std::string animName, bool randomAroundTarget, float radiusMax,
                     float radiusMin);

    void OnEnter() override;
    void OnExit() override { stateComplete = false; }
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    IMonster& _enemy;
    engine::Ref<const engine::GameObject> objectTemplate;
    int _numberSpawn;
    bool _randomSpawn;
    float _radiusMax;
    float _radiusMin;
    std::function<void()> _callback;
    std::string _animName;
};
