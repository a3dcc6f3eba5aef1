#pragma once
// Walk the navigation path to random points around a centre fixed at entry. Arrived when the point is reached
// (within 0.65), the way there is blocked, or the walk timed out: 5 s on the first visit of the object, 3 s on
// every later one. A path that keeps failing redraws the point eleven times a visit, then ends the walk.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "enemies/states/CenterType.h"

#include <string>

class MoveRandomState : public IState {
public:
    MoveRandomState(IMonster& enemy, CenterType centerType, float maxDistance, float speed, std::string animName,
                    float minDistance, const engine::Vector3& customCenter = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    [[nodiscard]] bool IsArrived() const;

    float timeOut = 5;  // seconds left; stands while frozen
    int count = 0;      // redraws in this visit

private:
    void Redraw();

    IMonster& _enemy;
    engine::Vector3 _center{};
    engine::Vector3 _centerCustom;
    CenterType _centerType;
    float _maxDistance;
    float _speed;
    std::string _animName;
    float _minDistance;
    IMonster::Action redraw;  // the path fallback, made once
};
