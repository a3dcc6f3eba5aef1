/*
 * Summons the whole group inside OnEnter, passing the same position, id and action for every
 * creep, and is finished before the first update.
 */
#include "enemies/states/SpawnCreepState.h"

SpawnCreepState::SpawnCreepState(IMonster& enemy, const engine::GameObject* creepTemplate,
                                 const engine::Vector3& position, int numberSpawn, int id, std::function<void()> action,
                                 std::string animName)
    : _enemy(enemy),
      creepTemplate(creepTemplate),
      _id(id),
      _action(std::move(action)),
      _position(position),
      _numberSpawn(numberSpawn),
      _animName(std::move(animName)) {}

void SpawnCreepState::OnEnter() {
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
    // Without a live template nothing is spawned, but stateComplete is still raised below.
    if (const engine::GameObject* creep = creepTemplate.Get()) {
        for (int i = 0; i < _numberSpawn; ++i) _enemy.SpawnCreep(*creep, _position, _id, _action);
    }
    stateComplete = true;
}
