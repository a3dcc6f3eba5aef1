/*
 * Runs a burrow as one coroutine per visit: hide, wait below, shift to the target, rise and stand.
 * TryStart launches it once the monster is not frozen, and the started flag keeps it to one
 * launch. The hidden flag tells OnExit whether there is a burrow to undo. The marks are collected
 * as they are spawned and go back to the pool on completion or on exit.
 */
#include "enemies/states/BurrowState.h"

#include "core/ObjectPool.h"
#include "engine/core/Component.h"

namespace {
constexpr float markHeight = 0.1f;
// Heights are relative to the floor at 0, where the monster stands again at the end.
constexpr float underground = -1;
constexpr float rising = -0.5f;
constexpr float travelSeconds = 0.25f;
const char* const crackMark = "Cracked_Ground";
}  // namespace

BurrowState::BurrowState(IMonster& enemy, float minburrowDuration, float maxBurrowDuration, std::string animBurrow,
                         std::string animEmerge, bool followPlayer, const engine::Vector3& emergePos, bool randomEmerge,
                         float maxDistance, float minDistance, std::function<void()> callback)
    : _enemy(enemy),
      _animBurrow(std::move(animBurrow)),
      _animEmerge(std::move(animEmerge)),
      _minBurrowDuration(minburrowDuration),
      _maxBurrowDuration(maxBurrowDuration),
      _maxDistance(maxDistance),
      _minDistance(minDistance),
      _callback(std::move(callback)),
      _random(randomEmerge),
      _followPlayer(followPlayer),
      _emergePos(emergePos),
      visit(enemy.Host()) {}

void BurrowState::OnEnter() {
    visit.Begin();
    started = false;
    TryStart();
}

void BurrowState::OnUpdate() { TryStart(); }

// Called at entry and on each update, so a freeze only delays the start; started stops later
// frames from launching a second burrow.
void BurrowState::TryStart() {
    if (started || _enemy.IsFreezing()) return;
    started = true;
    _enemy.Host().StartCoroutine(BurrowAndEmerge(), visit);
}

// With burrow limits of 1 and 2 s, the rise begins roughly 1.25 to 3.25 s after the start: 0 to 1
// of delay, 1 to 2 below, 0.25 at the second mark.
engine::Coroutine BurrowState::BurrowAndEmerge() {
    // If the monster or the hero is already dead, nothing is hidden and stateComplete stays false,
    // so a transition that waits for it is not taken.
    if (_enemy.IsDead() || _enemy.IsHeroDead()) co_return;
    co_await engine::WaitForSeconds{_enemy.RandomRange(0.0f, 1.0f)};

    // go down
    Hide();
    _enemy.PlayAnimation(_animBurrow);
    engine::Vector3 position = _enemy.Position();
    mark.push_back(_enemy.SpawnParticle(crackMark, {position.x, markHeight, position.z}, engine::math::Identity()));
    _enemy.SetPosition({position.x, underground, position.z});
    co_await engine::WaitForSeconds{_enemy.RandomRange(_minBurrowDuration, _maxBurrowDuration)};

    // travel
    const engine::Vector3 hero = _enemy.HeroPosition();
    _targetPosition = _followPlayer ? hero
                      : _random     ? _enemy.GetRandomPoint(hero, _maxDistance, _minDistance)
                                    : _emergePos;
    position = _enemy.Position();
    // The shift is a single step that keeps the height at -1; the short wait after it lets the new
    // mark show before the rise.
    _enemy.SetPosition({_targetPosition.x, position.y, _targetPosition.z});
    mark.push_back(
        _enemy.SpawnParticle(crackMark, {_targetPosition.x, markHeight, _targetPosition.z}, engine::math::Identity()));
    co_await engine::WaitForSeconds{travelSeconds};

    // come up
    _enemy.SetTriggerColliderEnabled(true);
    _enemy.PlayAnimation(_animEmerge);
    _enemy.SetPosition({_targetPosition.x, rising, _targetPosition.z});
    co_await engine::WaitForSeconds{_enemy.AnimationLength()};

    // stand
    _enemy.SetPosition({_targetPosition.x, 0, _targetPosition.z});
    DespawnMarks();
    Show();
    // Runs before stateComplete is set, so its effects are in place when a transition sees the
    // burrow as done.
    if (_callback) _callback();
    stateComplete = true;
}

void BurrowState::Hide() {
    // Set along with the changes below, so that an exit from here on knows it must reverse them.
    hidden = true;
    _enemy.SetTriggerColliderEnabled(false);
    _enemy.SetVisible(false);
    if (!_enemy.IsBoss()) _enemy.SetActiveHpSlider(false);
    _enemy.SetTargetable(false);
}

void BurrowState::Show() {
    hidden = false;
    _enemy.SetVisible(true);
    // A dead monster is made visible but gets no trigger, HP bar or targeting back here.
    if (_enemy.IsDead()) return;
    _enemy.SetTriggerColliderEnabled(true);
    if (!_enemy.IsBoss()) _enemy.SetActiveHpSlider(true);
    _enemy.SetTargetable(true);
}

void BurrowState::DespawnMarks() {
    // References that no longer resolve are skipped, and clearing the list makes a second call
    // harmless.
    for (const auto& crack : mark)
        if (engine::GameObject* shown = crack.Get()) ObjectPool::Despawn(*shown);
    mark.clear();
}

void BurrowState::OnExit() {
    visit.End();
    stateComplete = false;
    // True from going down until standing. An exit during the opening delay or after completion
    // skips this and leaves the position alone; one at height -1 lifts the monster to 0 where it
    // is.
    if (hidden) {
        const engine::Vector3 position = _enemy.Position();
        _enemy.SetPosition({position.x, 0, position.z});
        Show();
    }
    DespawnMarks();
}
