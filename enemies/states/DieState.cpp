/*
 * Starts the death first, then runs the optional action, at each entry.
 */
#include "enemies/states/DieState.h"

DieState::DieState(IMonster& enemy, std::function<void()> action) : _enemy(enemy), _action(std::move(action)) {}

void DieState::OnEnter() {
    _enemy.Dead(true);
    if (_action) _action();
}
