#pragma once
// One slot of the magician's wheel: a large icon (an ability), a medium icon (a currency) and its amount ("x300").

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MagicianUIRouletteSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconLarge;
    engine::Ref<engine::Image> iconMedium;
    engine::Ref<engine::Text> labelQuantify;

    void SetIconLarge(engine::SpriteRef sprite);
    void SetIconMedium(engine::SpriteRef sprite);
    void SetQuantify(int quantify);
    // Shows each part.
    void Enable(bool large, bool medium, bool quantify);
};
