/*
 * Converts between screen pixels and rects by treating world x and y as screen coordinates; the
 * camera is passed along but has no effect on the result. The containment test goes from screen to
 * world to local space, so it follows the rect's rotation and scale.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Component* /*camera*/, Vector3& worldPoint) {
    // A ray along +z through the screen point, met with the rect's plane.
    const Vector3 normal = rect.TransformDirection({0, 0, 1});
    // A plane nearly parallel to z would make the division below blow up. On false, worldPoint is
    // left unwritten.
    if (std::fabs(normal.z) < 1e-6f) return false;
    const Vector3 origin(screenPoint.x, screenPoint.y, 0);
    // For an unrotated rect at z = 5 the normal is (0, 0, 1) and t is 5. A negative t is accepted
    // too, so rects behind the origin plane are also hit.
    const float t = glm::dot(rect.position() - origin, normal) / normal.z;
    worldPoint = origin + Vector3(0, 0, t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Component* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Component* camera) {
    Vector2 local;
    // A rect seen edge-on contains no point.
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Component* /*camera*/, const Vector3& worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

// A rotated rect gets a larger box: a 100x100 square turned by 45 degrees yields about 141x141.
Rect RectTransformUtility::ScreenBounds(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine
