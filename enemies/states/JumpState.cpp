/*
 * Carries the monster along a curve between a start and a target that are both fixed at entry, so
 * a hero who moves away in time is not struck. The landing can be triggered from two sides, by the
 * callback handed to Jump or by the clock reaching 1, and landingDone lets only the first of them
 * act.
 */
#include "enemies/states/JumpState.h"

#include "core/ObjectPool.h"

#include <algorithm>

namespace {
constexpr float minFromCenter = 1;
constexpr float strikeRadius = 1.3f;
constexpr float landingShake = 0.1f;
constexpr float narrowing = 0.1f;  // how much each further walkable-point try narrows the search
}  // namespace

JumpState::JumpState(IMonster& enemy, bool isRandom, engine::AnimationCurve curve, const engine::Vector3& center,
                     float maxDistance, std::string animName, std::string particleLanding, bool dealDamageOnArrived,
                     bool rotateTowardPoint)
    : _enemy(enemy),
      _center(center),
      _maxDistance(maxDistance),
      _curve(std::move(curve)),
      _isRandom(isRandom),
      _rotateTowardPoint(rotateTowardPoint),
      _isDealDamageOnArrived(dealDamageOnArrived),
      _animName(std::move(animName)),
      _particleLandingName(std::move(particleLanding)),
      visit(enemy.Host()) {}

void JumpState::OnEnter() {
    visit.Begin();
    dealedDamage = false;
    // Reset here and not in OnExit, so IsArrived keeps its answer after the state is left, until
    // the next entry.
    landed = false;
    landingDone = false;
    jumpTime = 0;
    _start = _enemy.Position();
    if (_isRandom) {
        _target = _enemy.GetRandomPoint(_center, _maxDistance, minFromCenter);
    } else {
        _target = CheckValidPostion(_enemy.HeroPosition(), _maxDistance);
        warning = _enemy.SpawnParticle("Warning_Boss4W2", _target, engine::math::Identity());
    }
    if (!_animName.empty()) _enemy.PlayAnimation(_animName);
}

engine::Vector3 JumpState::CheckValidPostion(const engine::Vector3& point, float maxDistance) const {
    engine::Vector3 query = point;
    float distance = maxDistance;
    // Each try narrows the distance by 0.1: a maximum of 5 is tried as 5, 4.9 and so on down to
    // 4.1. A small maximum runs out sooner: 0.25 allows only three tries, at 0.25, 0.15 and 0.05.
    for (int attempt = 0; attempt < maxPositionTries && distance > 0; ++attempt) {
        if (const auto found = _enemy.NearestWalkablePoint(query, distance)) return *found;
        distance -= narrowing;
        query = point * distance;
    }
    return _enemy.Position();
}

void JumpState::OnUpdate() {
    if (landed || _enemy.IsFreezing()) return;
    // Capped so that progress ends at exactly 1: a frame of 0.05 at 0.98 gives 1, not 1.03.
    jumpTime = std::min(1.0f, jumpTime + _enemy.DeltaTime());
    _enemy.Jump(_curve, _start, _target, jumpTime, _rotateTowardPoint, _particleLandingName,
                {this, &JumpState::DealDamageOnArrived, visit});
    // Landing is by time: the jump is over at 1, and its landing has run (once), whatever the monster's own test.
    if (jumpTime < 1) return;
    landed = true;
    // Covers a jump whose callback has not fired by now; if it has, this call returns at once.
    DealDamageOnArrived();
}

void JumpState::DealDamageOnArrived() {
    if (landingDone) return;
    landingDone = true;
    // Without landing damage there is neither shake nor strike, and a warning stays up until
    // OnExit removes it.
    if (!_isDealDamageOnArrived) return;
    _enemy.ShakeCamera(landingShake);
    if (engine::GameObject* shown = warning.Get()) ObjectPool::Despawn(*shown);
    if (!dealedDamage && _enemy.StrikeHeroAround(_target, strikeRadius)) dealedDamage = true;
}

void JumpState::OnExit() {
    visit.End();
    jumpTime = 0;
    if (engine::GameObject* shown = warning.Get()) ObjectPool::Despawn(*shown);
    warning.Reset();
}
