/*
 * Keeps an ordered list of targets, each with the life stamp taken at registration, and one marker
 * object that moves between them. The public queries and changes to the list first drop entries
 * whose stamp is out of date, so target pointers are followed only for entries that passed that
 * check. Both searches share Nearest and differ in the filter they hand it. Aim moves the marker
 * under a target, and ParkAim brings it back under the manager.
 */
#include "combat/TargetManager.h"

#include "combat/EntityBase.h"
#include "combat/ITarget.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

bool TargetManager::Entry::IsGone() const { return !life.IsCurrent(); }

void TargetManager::Awake() {
    Singleton<TargetManager>::Awake();
    EnsureAim();
    ParkAim();
}

// Returns the marker in place or builds one from the template; null when there is no template,
// which Aim has to allow for.
engine::Transform* TargetManager::EnsureAim() {
    if (engine::Transform* marker = aim.Get()) return marker;
    const engine::GameObject* prototype = engine::Templates::Get(aimTemplate);
    if (!prototype) return nullptr;
    engine::GameObject& marker = scene().Instantiate(*prototype, &transform());
    aim = &marker.transform();
    return aim.Get();
}

void TargetManager::ParkAim() {
    engine::Transform* marker = aim.Get();
    if (!marker) return;
    marker->SetParent(&transform(), false);
    marker->gameObject().SetActive(false);
}

// Judges by the stamp alone and does not follow the target pointer, which may already be dangling.
void TargetManager::DropGone() {
    std::erase_if(listTarget, [](const Entry& entry) { return entry.IsGone(); });
}

bool TargetManager::IsSubscribed(const ITarget& target) const {
    return std::any_of(listTarget.begin(), listTarget.end(),
                       [&](const Entry& entry) { return entry.target == &target && !entry.IsGone(); });
}

bool TargetManager::Exist() {
    DropGone();
    return !listTarget.empty();
}

std::size_t TargetManager::Count() {
    DropGone();
    return listTarget.size();
}

void TargetManager::Subscribe(ITarget& target) {
    // Comes before the duplicate test: a target back from its pool has a stale entry, which goes
    // here, and it is then registered anew at the end of the list.
    DropGone();
    if (IsSubscribed(target)) return;
    const auto* object = dynamic_cast<const engine::Object*>(&target);
    listTarget.push_back({&target, object ? object->CurrentLife() : engine::detail::LifeStamp{}});
}

void TargetManager::Unsubscribe(ITarget& target) {
    DropGone();
    const auto found =
        std::find_if(listTarget.begin(), listTarget.end(), [&](const Entry& entry) { return entry.target == &target; });
    if (found == listTarget.end()) return;
    ParkAim();
    listTarget.erase(found);
}

template <class Skip>
ITarget* TargetManager::Nearest(engine::Vector3 origin, Skip&& skip) {
    DropGone();
    if (listTarget.empty()) return nullptr;
    // A lone target is returned without asking the filter or looking at its transform.
    if (listTarget.size() == 1) return listTarget.front().target;
    ITarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Entry& entry : listTarget) {
        engine::Transform* point = entry.target->target();
        if (!point || skip(*point)) continue;
        const float distance = engine::math::Distance(origin, point->position());
        // The strict comparison keeps the earlier entry: distances 5, 3 and 3 give the second one.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry.target;
        }
    }
    return best;
}

ITarget* TargetManager::FindNearest(engine::Vector3 origin) {
    return Nearest(origin, [](const engine::Transform&) { return false; });
}

ITarget* TargetManager::FindTargetInView(std::span<engine::Transform* const> visibleList, engine::Vector3 origin) {
    return Nearest(origin, [visibleList](const engine::Transform& point) {
        return std::find(visibleList.begin(), visibleList.end(), &point) == visibleList.end();
    });
}

void TargetManager::Aim(ITarget* target) {
    // A target out of sight leaves the marker as it is; null or a missing scaler parks it.
    if (target && !target->IsVisible()) return;
    engine::Transform* point = target ? target->target() : nullptr;
    const EntityBase* entity = point ? point->gameObject().GetComponentInParent<EntityBase>(true) : nullptr;
    const engine::Transform* scaler = entity ? entity->aimScaler.Get() : nullptr;
    if (!scaler) {
        ParkAim();
        return;
    }
    engine::Transform* marker = EnsureAim();
    if (!marker) return;
    marker->SetParent(point, false);
    marker->gameObject().SetActive(true);
    marker->SetLocalScale(scaler->localScale());
    marker->SetLocalPosition(engine::Vector3(0.0f));
}
