#pragma once
// Death that splits: the monster dies, and at the moment of death (before its death animation) each creep template
// brings `numberSpawn` summons at random points near the corpse.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scope.h"

#include <functional>
#include <vector>

class DieAndSpawnState : public IState {
public:
    DieAndSpawnState(IMonster& enemy, bool spawnCreep, int numberSpawn,
                     std::vector<engine::Ref<const engine::GameObject>> creepTemplates, float maxRangeSpawn, int id,
                     std::function<void()> action = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override {}
    [[nodiscard]] bool IsDeathState() const override { return true; }

private:
    void SpawnCreep();

    IMonster& _enemy;
    bool _spawnCreepAfterDeath;
    int _numberSpawn;
    std::vector<engine::Ref<const engine::GameObject>> creepTemplates;
    engine::LifeRef<engine::GameObject> _particle;  // the death particle
    int _id;                                        // the monster row of the summons
    std::function<void()> _action;                  // runs once per creep
    float _maxRangeSpawn;
    engine::Scope visit;
};
