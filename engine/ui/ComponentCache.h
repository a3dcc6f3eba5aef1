#pragma once
// Remembers which components an object had at the last look, so per-frame code can keep the roles it found
// (this is the graphic, that is the mask) instead of searching every frame. A component removed and another added
// are told apart by their instance ids, which are never reused.

#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

namespace engine {

class ComponentCache {
public:
    // True when the object's components are not the ones seen last time (the caller then finds its roles again).
    [[nodiscard]] bool Changed(const GameObject& object) {
        const auto& components = object.components();
        bool same = components.size() == ids_.size();
        for (std::size_t i = 0; same && i < components.size(); ++i) same = components[i]->GetInstanceID() == ids_[i];
        if (same) return false;
        ids_.clear();
        for (const auto& component : components) ids_.push_back(component->GetInstanceID());
        return true;
    }

private:
    std::vector<std::uint64_t> ids_;
};

}  // namespace engine
