#pragma once
// A sphere; its radius scales with the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void FillShape(ColliderShape& shape, const Vector3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
