/*
 * Writes the sprites and amount of a wheel slot and switches its parts on or off.
 */
#include "run/ui/MagicianUIRouletteSlot.h"

#include "core/GameUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>

void MagicianUIRouletteSlot::SetIconLarge(engine::SpriteRef sprite) {
    if (engine::Image* icon = iconLarge.Get()) icon->sprite = std::move(sprite);
}

void MagicianUIRouletteSlot::SetIconMedium(engine::SpriteRef sprite) {
    if (engine::Image* icon = iconMedium.Get()) icon->sprite = std::move(sprite);
}

void MagicianUIRouletteSlot::SetQuantify(int quantify) {
    if (engine::Text* label = labelQuantify.Get()) label->text = GameUtil::CreateString("x{0}", quantify);
}

// Switches whole game objects, and a part whose reference is empty is skipped. Setting a sprite or
// an amount doesn't show it, so callers pair those setters with this one.
void MagicianUIRouletteSlot::Enable(bool large, bool medium, bool quantify) {
    if (engine::Image* icon = iconLarge.Get()) icon->gameObject().SetActive(large);
    if (engine::Image* icon = iconMedium.Get()) icon->gameObject().SetActive(medium);
    if (engine::Text* label = labelQuantify.Get()) label->gameObject().SetActive(quantify);
}
