/*
 * Kills the monster on entry and, if asked, hooks the summoning to its death. With 2 templates and
 * a spawn number of 3, one death brings 6 creeps.
 */
#include "enemies/states/DieAndSpawnState.h"

namespace {
const engine::Quaternion lyingFlat = engine::math::Euler(-90, 0, 0);
}

DieAndSpawnState::DieAndSpawnState(IMonster& enemy, bool spawnCreep, int numberSpawn,
                                   std::vector<engine::Ref<const engine::GameObject>> creepTemplates,
                                   float maxRangeSpawn, int id, std::function<void()> action)
    : _enemy(enemy),
      _spawnCreepAfterDeath(spawnCreep),
      _numberSpawn(numberSpawn),
      creepTemplates(std::move(creepTemplates)),
      _id(id),
      _action(std::move(action)),
      _maxRangeSpawn(maxRangeSpawn),
      visit(enemy.Host()) {}

void DieAndSpawnState::OnEnter() {
    visit.Begin();
    // Registered before the call to Dead below, because the callback has to be in place when the
    // death begins.
    if (_spawnCreepAfterDeath) _enemy.AddBeforeDeadCallback({this, &DieAndSpawnState::SpawnCreep, visit});
    _particle = _enemy.SpawnParticle("EnemyDie", _enemy.Position(), lyingFlat);
    _enemy.Dead(true);
}

void DieAndSpawnState::OnExit() { visit.End(); }

void DieAndSpawnState::SpawnCreep() {
    // Read once, so the effect and all spawn points share one centre.
    const engine::Vector3 corpse = _enemy.Position();
    _enemy.SpawnParticle("Born_enemy", {corpse.x, 0.5f, corpse.z}, lyingFlat);
    for (const auto& creep : creepTemplates) {
        const engine::GameObject* creepTemplate = creep.Get();
        // A reference that no longer yields a template is skipped, and the remaining templates
        // still spawn.
        if (!creepTemplate) continue;
        for (int i = 0; i < _numberSpawn; ++i) {
            const engine::Vector3 point = _enemy.GetRandomPoint(corpse, _maxRangeSpawn, 0);
            _enemy.SpawnCreep(*creepTemplate, point, _id, _action);
        }
    }
}
