#pragma once
// The follow camera: a rig whose child is the main camera. It keeps a visible width of 2 x screenWidthFixed world
// units on every screen shape, follows its target forward and back (z only), and shakes the camera for 0.125 s of
// game time when asked; the shake stands still while the game is paused, and a shake asked for while one runs is
// ignored. It registers itself as GameMaster::cameraController.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraController : public engine::Behaviour {
public:
    static constexpr float shakeDuration = 0.125f;  // seconds of game time

    bool shaking = false;
    float shakeTime = 0;  // game time the shake began
    float shakeAmount = 0.1f;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> mainCamera;
    float screenWidthFixed = 3.0375f;            // template: half the visible width
    engine::Vector3 offset{0.0f, 10.0f, -7.0f};  // template; only z is used

    void Shake(float amount);
    void SetTarget(engine::Transform* follow);
    // Orthographic size = screenWidthFixed / the camera's aspect.
    void FitCamera();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
