#pragma once
// Whether an object is active through all of its parents, read from their own flags. While a parent is being
// activated its enable hooks run before the engine marks the children active in the hierarchy; widgets that look
// at their children from those hooks ask this instead.

#include "engine/core/GameObject.h"

[[nodiscard]] inline bool ActiveThroughParents(const engine::GameObject& object) {
    for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
        if (!at->gameObject().activeSelf()) return false;
    }
    return true;
}
