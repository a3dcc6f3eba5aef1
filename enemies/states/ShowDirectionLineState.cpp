/*
 * Redraws the line each update while time falls, and removes it on exit; a new entry restarts the
 * countdown.
 */
#include "enemies/states/ShowDirectionLineState.h"

void ShowDirectionLineState::OnEnter() { time = _uptime; }

void ShowDirectionLineState::OnUpdate() {
    _enemy.DrawLine(_reflectionTime, _maxLength);
    time -= _enemy.DeltaTime();
}

void ShowDirectionLineState::OnExit() {
    _enemy.DisposeLine();
    time = 0;
}
