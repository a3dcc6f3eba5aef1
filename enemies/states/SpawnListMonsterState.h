#pragma once
// Summon one monster per template of a list, each at the point of the same index (as many as there are points);
// complete at once.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

class SpawnListMonsterState : public IState {
public:
    SpawnListMonsterState(IMonster& enemy, std::vector<engine::Ref<const engine::GameObject>> monsterTemplates,
                          std::vector<engine::Vector3> listPosition, int idMonster, std::string animName = {},
                          std::function<void()> callback = {});

    void OnEnter() override;
    void OnExit() override { stateComplete = false; }
    void OnUpdate() override {}

    bool stateComplete = false;

private:
    IMonster& _enemy;
    std::vector<engine::Ref<const engine::GameObject>> monsterTemplates;
    std::vector<engine::Vector3> _listPosition;
    int _idMonster;  // the monster row of the summons
    std::string _animName;
    IMonster::Action _action;
};
