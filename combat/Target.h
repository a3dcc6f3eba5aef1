#pragma once
// The static entry to the target registry (TargetManager::Instance()).

#include "engine/math/Math.h"

#include <span>

class ITarget;
namespace engine {
class Transform;
}

class Target {
public:
    // Whether any target is registered.
    [[nodiscard]] static bool Exist();
    // Registers a target once.
    static void Subscribe(ITarget& target);
    // Removes a registered target; the aim marker is parked and hidden, whatever target it was on.
    static void Unsubscribe(ITarget& target);
    // The nearest registered target (the only one, however far); ties keep the one registered first.
    [[nodiscard]] static ITarget* FindNearest(engine::Vector3 origin);
    // The nearest registered target whose transform is in the list; the only registered target even when it is
    // not; none when no registered target is in the list.
    [[nodiscard]] static ITarget* FindTargetInView(std::span<engine::Transform* const> visibleList,
                                                   engine::Vector3 origin);
    // Puts the aim marker on a visible target, sized by its entity's aim scaler; none (or a target without an aim
    // scaler) hides it.
    static void Aim(ITarget* target);
    // Destroys the manager's object.
    static void Destroy();
};
