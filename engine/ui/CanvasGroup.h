#pragma once
// Settings for a whole subtree: its opacity (multiplied down the tree), whether its selectables can be used, and
// whether it takes pointer input. ignoreParentGroups starts afresh from this group.

#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    [[nodiscard]] bool IsRaycastLocationValid(const Vector2&, const Component*) const override {
        return blocksRaycasts;
    }

    // The opacity, interactability and input blocking that reach an object through the groups above it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    [[nodiscard]] static Effect EffectOn(const GameObject& object);
};

}  // namespace engine
