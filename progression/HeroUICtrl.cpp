/*
 * Builds one hero portrait and binds it to a hero id. InitUI stores the id, picks the icon by it
 * and renews the tap listener. It doesn't touch the selection rim or the locked overlay, so
 * whoever fills the portrait must also call PanelSelected and PanelDisable.
 */
#include "progression/HeroUICtrl.h"

#include "core/ui/UIButton.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

#include <string>

HeroUICtrl& HeroUICtrl::Create(engine::Transform& parent) {
    UIButton& button = UIFactory::Button("HeroUICtrl", parent, Placement::Centre({0, 0}, {size, size}), UIStyle::well);
    engine::Image& selected = UIFactory::Panel("Selected", button.transform(), Placement::Fill(-6), UIStyle::gold, 28);
    selected.raycastTarget = false;
    // Moved to the first place among the children, so that the icon is drawn over it.
    selected.transform().SetSiblingIndex(0);
    engine::Image& icon = ProgressionUI::Icon("Icon", button.transform(), Placement::Fill(10));
    engine::Image& disable = UIFactory::Panel("Disable", button.transform(), Placement::Fill(),
                                              {0.05f, 0.06f, 0.1f, 0.8f}, UIStyle::buttonRadius);
    disable.raycastTarget = false;
    // A child of the overlay, so PanelDisable shows and hides both.
    engine::Image& lock = ProgressionUI::Icon("Lock", disable.transform(), Placement::Centre({0, 0}, {64, 64}));
    ProgressionUI::SetArt(lock, "CommonUI", "IconUI_Lock");

    HeroUICtrl& ctrl = button.gameObject().AddComponent<HeroUICtrl>();
    ctrl.iconHero = &icon;
    ctrl.panelDisable = &disable.gameObject();
    ctrl.panelSelected = &selected.gameObject();
    ctrl.buttonHero = &button;
    return ctrl;
}

void HeroUICtrl::InitUI(int id) {
    idHero_ = id;
    if (engine::Image* icon = iconHero.Get()) {
        icon->sprite = ProgressionUI::Art("CommonUI", "IconHeroUI_" + std::to_string(id));
        // An id without art hides the image.
        icon->gameObject().SetActive(icon->sprite != nullptr);
    }
    if (UIButton* button = buttonHero.Get()) {
        // Cleared first so that a second InitUI doesn't add a second callback; id 0 ends up with
        // none.
        button->RemoveAllListeners();
        if (id != 0) button->AddListener(UIButton::Callback(this, &HeroUICtrl::HeroButtonCallback));
    }
}

void HeroUICtrl::PanelDisable(bool value) {
    if (engine::GameObject* panel = panelDisable.Get()) panel->SetActive(value);
}

void HeroUICtrl::PanelSelected(bool value) {
    if (engine::GameObject* panel = panelSelected.Get()) panel->SetActive(value);
}
