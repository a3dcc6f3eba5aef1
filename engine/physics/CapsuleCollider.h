#pragma once
// A capsule along one local axis: `height` is the full length including both rounded ends (never less than
// twice the radius). The height scales with the scale of its axis, the radius with the larger of the other two.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float value);
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float value);
    // 0 = x, 1 = y, 2 = z axis of the object.
    [[nodiscard]] int direction() const { return direction_; }
    void SetDirection(int value);

protected:
    void FillShape(ColliderShape& shape, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
