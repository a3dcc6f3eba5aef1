/*
 * Moves two transforms separately: the rig follows the target, while a shake changes only the
 * camera's local position, so neither disturbs the other. Shake just records its start; Update
 * plays it out and puts the camera back at the local origin.
 */
#include "combat/CameraController.h"

#include "core/GameMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void CameraController::Awake() { GameMaster::cameraController = this; }

void CameraController::OnDestroy() {
    // Clears the entry only while it still names this camera, so another one registered since then
    // stays in place.
    if (GameMaster::cameraController.Get() == this) GameMaster::cameraController.Reset();
}

void CameraController::Start() {
    if (!mainCamera) mainCamera = GetComponentInChildren<engine::Camera>(true);
    FitCamera();
}

void CameraController::FitCamera() {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float aspect = camera->aspect();
    // At an aspect of 0.5 the size is 3.0375 / 0.5 = 6.075, half the visible height, which makes
    // half the width 3.0375 again.
    if (aspect > 0) camera->orthographicSize = screenWidthFixed / aspect;
}

void CameraController::SetTarget(engine::Transform* follow) { target = follow; }

void CameraController::Shake(float amount) {
    if (shaking) return;
    shaking = true;
    shakeAmount = amount;
    shakeTime = engine::Time::time();
}

void CameraController::Update() {
    // A paused game holds the camera where it is.
    if (shaking && engine::Time::timeScale() > 0) {
        engine::Camera* camera = mainCamera.Get();
        if (engine::Time::time() - shakeTime >= shakeDuration) {
            shaking = false;
            if (camera) camera->transform().SetLocalPosition(engine::Vector3(0.0f));
        } else if (camera) {
            camera->transform().SetLocalPosition(engine::Random::insideUnitSphere() * shakeAmount);
        }
    }
    if (const engine::Transform* followed = target.Get()) {
        const engine::Vector3 at = transform().position();
        transform().SetPosition({at.x, at.y, followed->position().z + offset.z});
    }
}
