#pragma once
// A camera draws the objects on the layers of its culling mask, in ascending depth (a world camera, then a UI
// camera). It looks along its transform's forward (+z) with its up (+y); a camera looking down -y with its up
// along +z shows +x to the right and +z up the screen. Its aspect is the width over the height of what it renders
// into: the screen (RenderSystem::SetScreenSize) or an offscreen target.
//
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; screen points are pixels from the
// bottom left. The z of a viewport or screen point is the distance in front of the camera in world units.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

#include <cstdint>

namespace engine {

enum class CameraClearFlags : std::uint8_t { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    // Projection.
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Drawing.
    float depth = 0.0f;  // lower draws first
    LayerMask cullingMask = Layers::all;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};  // part of the target drawn into, in viewport units

    // The enabled camera tagged "MainCamera" in the current scene (the first made), or null.
    [[nodiscard]] static Camera* main();

    // Size of the target this camera renders into now, and its own part of it.
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] Rect pixelRect() const;
    [[nodiscard]] float aspect() const;

    // Matrices. The view matrix follows GL conventions (right-handed, looking down -z), which mirrors our
    // left-handed world's z; the projection maps depth to [-1, 1].
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    // Conversions.
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    [[nodiscard]] Vector2 ViewportToScreenPoint(const Vector2& viewport) const;
    [[nodiscard]] Vector2 ScreenToViewportPoint(const Vector2& screen) const;
    // A ray from the near plane through the point (perspective: from the eye's direction; orthographic: straight
    // along the view direction).
    [[nodiscard]] Ray ViewportPointToRay(const Vector2& viewport) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] Vector2Int TargetSize() const;
};

}  // namespace engine
