#pragma once
// Walk straight lines (no path) to random points around a centre fixed at entry; a blocked line draws a new point.
// Arrived within 0.5 of the point, or after a few seconds of walking when it is never reached.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "enemies/states/CenterType.h"

class MoveRandomStraightState : public IState {
public:
    MoveRandomStraightState(IMonster& enemy, CenterType centerType, float maxDistance, float minDistance, float speed,
                            const engine::Vector3& centerCustom = {});

    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override;
    [[nodiscard]] bool IsArrived() const;

    static constexpr float giveUpSeconds = 5;  // of walking (not frozen) in one visit

private:
    void GetDestination();

    IMonster& _enemy;
    float _maxDistance;
    float _minDistance;
    float _speed;
    engine::Vector3 _center{};
    engine::Vector3 _centerCustom;
    CenterType _centerType;
    float walked = 0;  // seconds of this visit
};
