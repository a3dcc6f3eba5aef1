#pragma once
// A box turned with its object; its size scales with each axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Full size along the object's local axes.
    [[nodiscard]] const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value);

protected:
    void FillShape(ColliderShape& shape, const Vector3& scale) const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
