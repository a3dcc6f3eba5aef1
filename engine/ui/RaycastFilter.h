#pragma once
// A component above a graphic that may refuse pointer input at a point (canvas groups that do not block, masks
// outside their shape).

#include "engine/math/Math.h"

namespace engine {

class Component;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    [[nodiscard]] virtual bool IsRaycastLocationValid(const Vector2& screenPoint,
                                                      const Component* eventCamera) const = 0;
};

}  // namespace engine
