#pragma once
// A screen label that follows a dropped item in the world (pooled). While enabled it moves, after each frame's
// work, to where its target shows on the reference UI (a little up the screen from it); once the target is picked
// up, parked or destroyed, the label parks itself in its pool. Its rect is anchored at the canvas's lower-left
// corner, so its anchored position is a point of the reference UI.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine {
class Text;
}

class ItemLabel : public engine::Behaviour {
public:
    // World units along z between the item and the point the label shows at.
    static constexpr float raise = 0.4f;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> label;

    void InitUI(engine::Transform& follow, engine::Transform* hero, const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowTarget();

    bool following = false;  // a target was given since the label was last parked
};
