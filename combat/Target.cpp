/*
 * Forwards each static call to the TargetManager singleton and holds no state, so callers need not
 * include the manager.
 */
#include "combat/Target.h"

#include "combat/TargetManager.h"

bool Target::Exist() { return TargetManager::Instance().Exist(); }

void Target::Subscribe(ITarget& target) { TargetManager::Instance().Subscribe(target); }

void Target::Unsubscribe(ITarget& target) { TargetManager::Instance().Unsubscribe(target); }

ITarget* Target::FindNearest(engine::Vector3 origin) { return TargetManager::Instance().FindNearest(origin); }

ITarget* Target::FindTargetInView(std::span<engine::Transform* const> visibleList, engine::Vector3 origin) {
    return TargetManager::Instance().FindTargetInView(visibleList, origin);
}

void Target::Aim(ITarget* target) { TargetManager::Instance().Aim(target); }

// Asks Existing rather than Instance, so with no manager there is nothing to destroy and the call
// does nothing.
void Target::Destroy() {
    if (TargetManager* manager = TargetManager::Existing()) manager->scene().Destroy(manager->gameObject());
}
