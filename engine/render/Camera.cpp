/*
 * Converts between world, viewport and screen space for one camera and registers it with the
 * scene's RenderSystem while enabled. Sizes flow from the render target through pixelRect to
 * aspect, and from there into the matrices and point conversions, so results follow the target in
 * use at the time of the call. The point conversions work directly in left-handed camera space and
 * do not use the two GL matrices, so a change to the projection has to be made in both places.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {
// Camera space here is left-handed like the world: x right, y up, z forward.
Matrix4x4 CameraToWorld(const Transform& t) { return math::TRS(t.position(), t.rotation(), Vector3(1.0f)); }
}  // namespace

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    RenderSystem* system = scene->FindSystem<RenderSystem>();
    return system ? system->MainCamera() : nullptr;
}

// Falls back to the default screen size, so the conversions also work in a scene without a
// RenderSystem.
Vector2Int Camera::TargetSize() const {
    RenderSystem* system = gameObject().scene().FindSystem<RenderSystem>();
    return system ? system->CurrentTargetSize()
                  : Vector2Int(RenderSystem::defaultScreenWidth, RenderSystem::defaultScreenHeight);
}

// Scales the viewport rectangle to pixels: {0.5, 0, 0.5, 1} on an 800x600 target gives {400, 0,
// 400, 600}.
Rect Camera::pixelRect() const {
    const Vector2Int size = TargetSize();
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// At least 1, so a very thin viewport does not report a width of zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

// The 400x600 part above gives about 0.67. A part with no height gives 1 to avoid dividing by
// zero.
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Mirror z so the GL camera looks down -z while the world stays left-handed.
    return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(CameraToWorld(transform()));
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic) {
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                          nearClipPlane, farClipPlane);
    }
    return glm::perspective(fieldOfView * math::deg2Rad, a, nearClipPlane, farClipPlane);
}

// Divides the camera-space position by half the visible extent at that depth. Orthographic with
// size 5 and aspect 2, a point at (5, 0, 3) has halfW = 10 and becomes (0.75, 0.5, 3). Behind a
// perspective camera the extents turn negative and x and y flip, so callers must check z before
// using them.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 p = math::MultiplyPoint(glm::inverse(CameraToWorld(transform())), world);
    const float a = aspect();
    float halfW, halfH;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * a;
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * math::deg2Rad);
        // Points at or behind the eye have no projection; keep the sign of z so callers can tell.
        const float z = std::fabs(p.z) < 1e-6f ? 1e-6f : p.z;
        halfH = z * tanHalf;
        halfW = halfH * a;
    }
    return {0.5f + 0.5f * p.x / halfW, 0.5f + 0.5f * p.y / halfH, p.z};
}

// Inverse of WorldToViewportPoint. With a 90 degree field of view and aspect 1, viewport (1, 0.5,
// 10) has halfH = 10 and gives (10, 0, 10) in camera space. In perspective, z = 0 yields the eye
// itself for every x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float a = aspect();
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    Vector3 p;
    if (orthographic) {
        p = {nx * orthographicSize * a, ny * orthographicSize, viewport.z};
    } else {
        const float halfH = viewport.z * std::tan(fieldOfView * 0.5f * math::deg2Rad);
        p = {nx * halfH * a, ny * halfH, viewport.z};
    }
    return math::MultiplyPoint(CameraToWorld(transform()), p);
}

Vector2 Camera::ViewportToScreenPoint(const Vector2& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height};
}

Vector2 Camera::ScreenToViewportPoint(const Vector2& screen) const {
    const Rect r = pixelRect();
    // The lower bound keeps an empty viewport from dividing by zero.
    return {(screen.x - r.x) / std::max(r.width, 1e-6f), (screen.y - r.y) / std::max(r.height, 1e-6f)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const Vector2 s = ViewportToScreenPoint({v.x, v.y});
    return {s.x, s.y, v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 v = ScreenToViewportPoint({screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return {origin, transform().forward()};
    // The offset from the eye to the near plane point gives the direction, so a perspective camera
    // needs nearClipPlane above zero.
    return {origin, origin - transform().position()};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { gameObject().scene().GetSystem<RenderSystem>().AddCamera(*this); }
void Camera::OnDisable() {
    // Looked up as a pointer, so disabling a camera in a scene without a RenderSystem does
    // nothing.
    if (auto* system = gameObject().scene().FindSystem<RenderSystem>()) system->RemoveCamera(*this);
}

}  // namespace engine
