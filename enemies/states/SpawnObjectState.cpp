/*
 * Spawns a batch through GrowingSpawn during OnEnter, then reports through the callback and
 * completes. The callback sits outside the template check, so it runs even when nothing was
 * spawned.
 */
#include "enemies/states/SpawnObjectState.h"

#include "enemies/states/GrowingSpawn.h"

SpawnObjectState::SpawnObjectState(IMonster& enemy, const engine::GameObject* objectTemplate, int numberSpawn,
                                   std::function<void()> callback, std::string animName, bool randomAroundTarget,
                                   float radiusMax, float radiusMin)
    : _enemy(enemy),
      objectTemplate(objectTemplate),
      _numberSpawn(numberSpawn),
      _randomSpawn(randomAroundTarget),
      _radiusMax(radiusMax),
      _radiusMin(radiusMin),
      _callback(std::move(callback)),
      _animName(std::move(animName)) {}

void SpawnObjectState::OnEnter() {
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
    if (const engine::GameObject* object = objectTemplate.Get()) {
        for (int i = 0; i < _numberSpawn; ++i) {
            // Evaluated per object, so each random spawn draws its own point around the hero
            // instead of sharing one.
            const engine::Vector3 position =
                _randomSpawn ? _enemy.GetRandomPoint(_enemy.HeroPosition(), _radiusMax, _radiusMin) : _enemy.Position();
            GrowingSpawn::Spawn(_enemy, *object, position);
        }
    }
    if (_callback) _callback();
    stateComplete = true;
}
