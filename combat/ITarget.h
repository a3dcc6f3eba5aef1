#pragma once
// Something the hero and its clone may aim at (monsters, breakable props): its transform is the aiming point, and
// a hidden target (a burrowed monster) is not aimed at. Implemented by components, so the registry can tell when
// one is gone.

namespace engine {
class Transform;
}

class ITarget {
public:
    virtual ~ITarget() = default;
    [[nodiscard]] virtual engine::Transform* target() = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool value) = 0;
};
