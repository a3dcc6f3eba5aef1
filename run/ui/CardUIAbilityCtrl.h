#pragma once
// The small card of one ability held, as the pause screen lists them. Pooled; the screen copies the template from
// Create.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

class CardUIAbilityCtrl : public engine::Behaviour {
public:
    static constexpr float size = 104;

    engine::Ref<engine::Image> icon;

    // The card template under `parent`.
    static CardUIAbilityCtrl& Create(engine::Transform& parent);

    void SetAbilityIcon(engine::SpriteRef sprite);
};
