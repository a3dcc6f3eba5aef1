/*
 * Pairs templates with positions by index inside OnEnter and spawns them in one pass, all with the
 * same monster id and callback.
 */
#include "enemies/states/SpawnListMonsterState.h"

#include <algorithm>

SpawnListMonsterState::SpawnListMonsterState(IMonster& enemy,
                                             std::vector<engine::Ref<const engine::GameObject>> monsterTemplates,
                                             std::vector<engine::Vector3> listPosition, int idMonster,
                                             std::string animName, std::function<void()> callback)
    : _enemy(enemy),
      monsterTemplates(std::move(monsterTemplates)),
      _listPosition(std::move(listPosition)),
      _idMonster(idMonster),
      _animName(std::move(animName)),
      _action(std::move(callback)) {}

void SpawnListMonsterState::OnEnter() {
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
    // The shorter list sets the number: 4 templates with 3 points spawn 3 monsters, and the fourth
    // template is ignored.
    const std::size_t count = std::min(monsterTemplates.size(), _listPosition.size());
    for (std::size_t i = 0; i < count; ++i) {
        // An empty entry is skipped without shifting the later pairs.
        if (const engine::GameObject* monster = monsterTemplates[i].Get())
            _enemy.SpawnCreep(*monster, _listPosition[i], _idMonster, _action);
    }
    stateComplete = true;
}
