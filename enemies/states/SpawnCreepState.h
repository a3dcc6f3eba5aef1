#pragma once
// Summon `numberSpawn` creeps, all at one point; complete at once.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

class SpawnCreepState : public IState {
public:
    SpawnCreepState(IMonster& enemy, const engine::GameObject* creepTemplate, const engine::Vector3& position,
                    int numberSpawn, int id, std::function<void()> action = {}, std::string animName = {});

    void OnEnter() override;
    void OnExit() override { stateComplete = false; }
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    IMonster& _enemy;
    engine::Ref<const engine::GameObject> creepTemplate;
    int _id;  // the monster row of the summons
    IMonster::Action _action;
    engine::Vector3 _position;
    int _numberSpawn;
    std::string _animName;
};
