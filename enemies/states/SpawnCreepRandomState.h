#pragma once
// Summon `numberSpawn` creeps, each at a fresh random point within `radius` of a centre fixed at construction;
// complete at once.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

class SpawnCreepRandomState : public IState {
public:
    SpawnCreepRandomState(IMonster& enemy, const engine::GameObject* creepTemplate, const engine::Vector3& center,
                          int numberSpawn, float radius, int id, std::function<void()> action = {},
                          std::string animName = {});

    void OnEnter() override;
    void OnExit() override { stateComplete = false; }
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    IMonster& _enemy;
    engine::Ref<const engine::GameObject> creepTemplate;
    int _id;  // the monster row of the summons
    IMonster::Action _action;
    engine::Vector3 _center;
    int _numberSpawn;
    std::string _animName;
    float _radius;
};
