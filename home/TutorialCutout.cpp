/*
 * Shrinks the spotlight over time and holds its dark child still meanwhile. InitPosition hands
 * Step to GameUpdate, and Step takes itself off when the time is up. The panel inherits each move
 * and scale of the spotlight, so these are followed by KeepPanelOnScreen.
 */
#include "home/TutorialCutout.h"

#include "core/GameUpdate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

void TutorialCutout::InitPosition(float x, float y) {
    engine::Transform& spot = transform();
    spot.SetPosition({x, y, spot.position().z});
    spot.SetLocalScale({startScale, startScale, 1});
    KeepPanelOnScreen();
    elapsed = 0;
    GameUpdate::AddUpdate(GameUpdate::FrameCallback(this, &TutorialCutout::Step));
}

void TutorialCutout::Step(float deltaTime) {
    elapsed += deltaTime;
    const float t = std::clamp(elapsed / shrinkSeconds, 0.0f, 1.0f);
    // Linear in time: after 0.125 s t is 0.5 and the scale 15 - 14 * 0.5 = 8; at the end it is
    // exactly 1.
    const float scale = startScale + (1 - startScale) * t;
    transform().SetLocalScale({scale, scale, 1});
    KeepPanelOnScreen();
    if (elapsed >= shrinkSeconds) GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &TutorialCutout::Step));
}

void TutorialCutout::MoveTo(float x, float y) {
    engine::Transform& spot = transform();
    spot.SetPosition({x, y, spot.position().z});
    KeepPanelOnScreen();
}

void TutorialCutout::KeepPanelOnScreen() {
    if (engine::Transform* dark = panel.Get()) dark->SetPosition({screenCentre.x, screenCentre.y, dark->position().z});
}

void TutorialCutout::OnEnable() {
    if (engine::GameObject* wall = blocker.Get()) wall->SetActive(true);
}

void TutorialCutout::OnDisable() {
    // Hidden in the middle of the shrink, Step would otherwise stay registered.
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &TutorialCutout::Step));
    if (engine::GameObject* wall = blocker.Get()) wall->SetActive(false);
}
