#pragma once
// A curve jump of one second (of unfrozen time): to a random point at least 1 from the centre fixed at
// construction, or at the hero (the nearest walkable point, marked by a warning where it will land). Landing, once
// per jump, may shake the camera and strike the hero within 1.3 of the landing point. Arrived once landed.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scope.h"

#include <string>

class JumpState : public IState {
public:
    JumpState(IMonster& enemy, bool isRandom, engine::AnimationCurve curve, const engine::Vector3& center,
              float maxDistance, std::string animName, std::string particleLanding, bool dealDamageOnArrived,
              bool rotateTowardPoint);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    [[nodiscard]] bool IsArrived() const { return landed; }

    float jumpTime = 0;  // 0 at take-off, 1 at landing
    engine::LifeRef<engine::GameObject> warning;
    bool dealedDamage = false;

    // The nearest walkable point within `maxDistance` of `point`; a bounded number of narrower tries, then the
    // monster's own position.
    [[nodiscard]] engine::Vector3 CheckValidPostion(const engine::Vector3& point, float maxDistance) const;
    static constexpr int maxPositionTries = 10;

private:
    void DealDamageOnArrived();

    IMonster& _enemy;
    engine::Vector3 _target{};
    engine::Vector3 _start{};
    engine::Vector3 _center;
    float _maxDistance;
    engine::AnimationCurve _curve;
    bool _isRandom;
    bool _rotateTowardPoint;
    bool _isDealDamageOnArrived;
    std::string _animName;
    std::string _particleLandingName;
    bool landed = false;       // this jump's time is over
    bool landingDone = false;  // its landing ran
    engine::Scope visit;
};
