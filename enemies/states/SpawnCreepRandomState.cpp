/*
 * Does all its work in OnEnter: an optional animation, then one spawn call per creep, then
 * stateComplete, which OnExit clears for the next visit.
 */
#include "enemies/states/SpawnCreepRandomState.h"

SpawnCreepRandomState::SpawnCreepRandomState(IMonster& enemy, const engine::GameObject* creepTemplate,
                                             const engine::Vector3& center, int numberSpawn, float radius, int id,
                                             std::function<void()> action, std::string animName)
    : _enemy(enemy),
      creepTemplate(creepTemplate),
      _id(id),
      _action(std::move(action)),
      _center(center),
      _numberSpawn(numberSpawn),
      _animName(std::move(animName)),
      _radius(radius) {}

void SpawnCreepRandomState::OnEnter() {
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
    // A template that no longer resolves skips the spawning, yet the state still completes, so
    // whoever waits on stateComplete is not held up.
    if (const engine::GameObject* creep = creepTemplate.Get()) {
        for (int i = 0; i < _numberSpawn; ++i)
            _enemy.SpawnCreep(*creep, _enemy.GetRandomPoint(_center, _radius, 0), _id, _action);
    }
    stateComplete = true;
}
