#pragma once
// Place `numberSpawn` growing objects at each point of a list, in list order, handing each to `onSpawnCallback`;
// complete at once.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class SpawnObjectAtPositionState : public IState {
public:
    using SpawnCallback = std::function<void(engine::GameObject&)>;

    SpawnObjectAtPositionState(IMonster& enemy, const engine::GameObject* objectTemplate, int numberSpawn,
                               std::vector<engine::Vector3> position, SpawnCallback onSpawnCallback = {},
                               std::string animName = {});

    void OnEnter() override;
    void OnExit() override { stateComplete = false; }
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    IMonster& _enemy;
    engine::Ref<const engine::GameObject> objectTemplate;
    int _numberSpawn;
    std::vector<engine::Vector3> _position;
    SpawnCallback _onSpawnCallback;
    std::string _animName;
};
