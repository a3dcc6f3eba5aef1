#pragma once
// A flame jet: the particle system of `particle` burns from the hit frame of the attack to its end; complete at
// the end. Leaving the state puts the flame out.

#include "combat/IMonster.h"
#include "enemies/IState.h"
#include "enemies/states/AttackRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>

namespace engine {
class ParticleSystem;
}

class BreathFireState : public IState {
public:
    BreathFireState(IMonster& enemy, engine::GameObject* particle, int delayInMilliseconds, std::string animName,
                    std::function<void()> onExit = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    bool stateComplete = false;
    std::function<void()> action;  // runs at each exit

private:
    void Ignite();
    void Complete();
    void PutOut();

    IMonster& _enemy;
    engine::Ref<engine::GameObject> _particle;
    [[maybe_unused]] int _timeDelayMiliseconds;  // the animation paces the flame
    std::string _animName;
    engine::Ref<engine::ParticleSystem> particleSystem;
    bool burning = false;
    AttackRequest attack;
    engine::Scope visit;
};
