/*
 * Ties a particle flame to the callbacks of an attack animation. Entry finds the particle system
 * and registers Ignite and Complete, the attack then drives them, and exit cleans up whatever
 * point was reached. The burning flag records whether this state lit the flame.
 */
#include "enemies/states/BreathFireState.h"

#include "engine/render/ParticleSystem.h"

BreathFireState::BreathFireState(IMonster& enemy, engine::GameObject* particle, int delayInMilliseconds,
                                 std::string animName, std::function<void()> onExit)
    : action(std::move(onExit)),
      _enemy(enemy),
      _particle(particle),
      _timeDelayMiliseconds(delayInMilliseconds),
      _animName(std::move(animName)),
      visit(enemy.Host()) {}

void BreathFireState::OnEnter() {
    visit.Begin();
    engine::GameObject* holder = _particle.Get();
    // Looked up at each entry. Without a holder or particle system the attack still plays and
    // completes, just with no flame.
    particleSystem = holder ? holder->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    // Registered before the attack begins, because Begin may play the animation at once.
    _enemy.SetAttackCallbacks({this, &BreathFireState::Ignite, visit}, {this, &BreathFireState::Complete, visit});
    attack.Begin(_enemy, _animName);
}

void BreathFireState::OnUpdate() { attack.Update(_enemy, _animName); }

void BreathFireState::Ignite() {
    if (engine::ParticleSystem* flame = particleSystem.Get()) {
        flame->Play();
        burning = true;
    }
}

void BreathFireState::Complete() {
    PutOut();
    stateComplete = true;
}

void BreathFireState::PutOut() {
    // Stops only a flame lit by this state; a second call, from OnExit after Complete, does
    // nothing.
    if (engine::ParticleSystem* flame = particleSystem.Get(); flame && burning) flame->Stop();
    burning = false;
}

void BreathFireState::OnExit() {
    visit.End();
    attack.End();
    PutOut();
    stateComplete = false;
    // Runs last, when the flame is out and stateComplete is cleared for the next visit.
    if (action) action();
}
