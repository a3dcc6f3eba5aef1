#include "enemies/states/MeleeState.h"

MeleeState::MeleeState(IMonster& enemy, std::string animName)
    : _enemy(enemy), _anim(std::move(animName)), visit(enemy.Host()) {}

void MeleeState::OnEnter() {
    visit.Begin();
    // Played directly: the swing starts even while frozen (its animation then waits for the thaw).
    if (!_anim.empty()) _enemy.PlayAnimation(_anim);
    _enemy.SetAttackCallbacks({this, &MeleeState::HitFrame, visit}, {this, &MeleeState::Complete, visit});
}

void MeleeState::HitFrame() { detecting = _enemy.SetMeleeDetectionEnabled(true); }

void MeleeState::Complete() {
    SwitchOff();
    stateComplete = true;
}

void MeleeState::SwitchOff() {
    if (detecting) _enemy.SetMeleeDetectionEnabled(false);
    detecting = false;
}

void MeleeState::OnExit() {
    visit.End();
    SwitchOff();
    stateComplete = false;
}
