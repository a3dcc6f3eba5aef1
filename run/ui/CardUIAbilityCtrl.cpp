/*
 * Builds a card with an icon set inside it and swaps the sprite that icon shows.
 */
#include "run/ui/CardUIAbilityCtrl.h"

#include "core/ui/UIFactory.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

#include <utility>

CardUIAbilityCtrl& CardUIAbilityCtrl::Create(engine::Transform& parent) {
    engine::Image& card =
        UIFactory::Panel("CardUIAbilityCtrl", parent, Placement::Centre({0, 0}, {size, size}), UIStyle::well, 18);
    card.raycastTarget = false;
    engine::Image& image = ProgressionUI::Icon("Icon", card.transform(), Placement::Fill(8));
    CardUIAbilityCtrl& ctrl = card.gameObject().AddComponent<CardUIAbilityCtrl>();
    ctrl.icon = &image;
    return ctrl;
}

void CardUIAbilityCtrl::SetAbilityIcon(engine::SpriteRef sprite) {
    engine::Image* image = icon.Get();
    if (!image) return;
    // A null sprite hides the icon and leaves the bare card. The test has to come before the move
    // below gives the reference away.
    image->gameObject().SetActive(sprite != nullptr);
    image->sprite = std::move(sprite);
}
