#pragma once
// The registry of the targets in the room, in registration order, and the aim marker that sits on the hero's
// choice. Use it through Target. Targets that are gone (destroyed, or parked by their pool) are dropped on the way.

#include "core/Singleton.h"
#include "engine/math/Math.h"

#include <memory>
#include <span>
#include <vector>

class ITarget;
namespace engine {
class Transform;
}  // namespace engine

class TargetManager : public Singleton<TargetManager> {
public:
    // The marker's template, made when the scene set none.
    static constexpr const char* aimTemplate = "WorldUIPrefab/AimMarker";

    engine::Ref<engine::Transform> aim;

    [[nodiscard]] bool Exist();
    void Subscribe(ITarget& target);
    void Unsubscribe(ITarget& target);
    [[nodiscard]] ITarget* FindNearest(engine::Vector3 origin);
    [[nodiscard]] ITarget* FindTargetInView(std::span<engine::Transform* const> visibleList, engine::Vector3 origin);
    void Aim(ITarget* target);
    [[nodiscard]] std::size_t Count();
    [[nodiscard]] bool IsSubscribed(const ITarget& target) const;

protected:
    void Awake() override;

private:
    struct Entry {
        ITarget* target;
        engine::detail::LifeStamp life;  // of the component behind it when registered; empty: not an object
        [[nodiscard]] bool IsGone() const;
    };
    void DropGone();
    void ParkAim();
    engine::Transform* EnsureAim();
    template <class Skip>
    ITarget* Nearest(engine::Vector3 origin, Skip&& skip);

    std::vector<Entry> listTarget;
};
