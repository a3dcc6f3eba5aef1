/*
 * Chases by path in a coroutine until a time budget is spent, then runs the action and reports
 * arrival. Arrival here means time over, not closeness to the hero.
 */
#include "enemies/states/ChaseWithDurationState.h"

#include "engine/core/Component.h"

ChaseWithDurationState::ChaseWithDurationState(IMonster& enemy, float duration, float speed,
                                               std::function<void()> action, std::string animName)
    : _enemy(enemy),
      _duration(duration),
      _speed(speed),
      _action(std::move(action)),
      _animName(std::move(animName)),
      visit(enemy.Host()) {}

void ChaseWithDurationState::OnEnter() {
    visit.Begin();
    _enemy.Host().StartCoroutine(Chase(), visit);
}

engine::Coroutine ChaseWithDurationState::Chase() {
    // Frozen frames do not use up the budget. With 2 s and frames of 0.5 s it takes five steps,
    // because a time of exactly 2 still passes.
    while (time <= _duration) {
        if (!_enemy.IsFreezing()) {
            _enemy.FollowPath(_enemy.HeroPosition(), _speed, {}, _animName);
            time += _enemy.DeltaTime();
        }
        co_await engine::NextFrame{};
    }
    // Runs before isArrived is set, so a transition that tests both sees the action's result.
    if (_action) _action();
    isArrived = true;
}

void ChaseWithDurationState::OnExit() {
    visit.End();
    isArrived = false;
    // Entry does not reset the time, so without this the next chase would end at once.
    time = 0;
}
