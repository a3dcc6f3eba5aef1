/*
 * Spawns objects through GrowingSpawn in OnEnter and finishes in the same call. The points form
 * the outer loop, so one point is filled before the next: 2 objects at each of 3 points make 6
 * spawns.
 */
#include "enemies/states/SpawnObjectAtPositionState.h"

#include "enemies/states/GrowingSpawn.h"

SpawnObjectAtPositionState::SpawnObjectAtPositionState(IMonster& enemy, const engine::GameObject* objectTemplate,
                                                       int numberSpawn, std::vector<engine::Vector3> position,
                                                       SpawnCallback onSpawnCallback, std::string animName)
    : _enemy(enemy),
      objectTemplate(objectTemplate),
      _numberSpawn(numberSpawn),
      _position(std::move(position)),
      _onSpawnCallback(std::move(onSpawnCallback)),
      _animName(std::move(animName)) {}

void SpawnObjectAtPositionState::OnEnter() {
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
    if (const engine::GameObject* object = objectTemplate.Get()) {
        for (const engine::Vector3& point : _position) {
            for (int i = 0; i < _numberSpawn; ++i) {
                engine::GameObject* spawned = GrowingSpawn::Spawn(_enemy, *object, point).Get();
                // The spawn may yield no object, so the result is tested before it is passed on by
                // reference; the callback itself is optional.
                if (spawned && _onSpawnCallback) _onSpawnCallback(*spawned);
            }
        }
    }
    stateComplete = true;
}
