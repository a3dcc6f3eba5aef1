/*
 * Shows one material stack as a tappable card. Create builds the template and stores its parts,
 * Start wires the tap, InitUI copies a stack into the card and redraws it, and a tap passes that
 * copy to the shared information popup.
 */
#include "progression/MaterialUICtrl.h"

#include "core/GameUtil.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/MaterialInfoUIPopup.h"
#include "progression/ProgressionUI.h"

#include <string>

MaterialUICtrl& MaterialUICtrl::Create(engine::Transform& parent) {
    engine::Image& frame =
        UIFactory::Panel("MaterialUICtrl", parent, Placement::Centre({0, 0}, {size, size}), {1, 1, 1, 1});
    frame.type = engine::Image::Type::Sliced;
    frame.sprite = ProgressionUI::Art("CommonUI", "MaterialCardUI");
    UIButton& button = frame.gameObject().AddComponent<UIButton>();
    engine::Image& icon = ProgressionUI::Icon("Icon", frame.transform(), Placement::Fill(12));
    engine::Text& count =
        ProgressionUI::Value("Quantify", frame.transform(), 24, Placement{{0, 0}, {1, 0}, {-8, 16}, {-14, 28}},
                             UIStyle::text, engine::TextAnchor::LowerRight);
    // With an inset of -3 and a thickness of 5 the border starts 3 units outside the card and
    // covers its outer 2 units.
    engine::RectTransform& border = ProgressionUI::Frame("Border", frame.transform(), -3, 5, {1, 0.92f, 0.45f, 1});

    MaterialUICtrl& ctrl = frame.gameObject().AddComponent<MaterialUICtrl>();
    ctrl.buttonUI = &button;
    ctrl.materialIcon = &icon;
    ctrl.labelQuantify = &count;
    ctrl.itemBorder = &border.gameObject();
    ctrl.BorderEnable(false);
    return ctrl;
}

// The callback is bound to this object, so each card wires its own button here; wired in Create it
// would be bound to the template.
void MaterialUICtrl::Start() {
    if (UIButton* button = buttonUI.Get())
        button->AddListener(UIButton::Callback(this, &MaterialUICtrl::OnClickCallback));
}

void MaterialUICtrl::InitUI(const Data::MaterialBase& stack) {
    // Held by value: the popup shows the count as it was at this call, and a later change to the
    // stack needs another InitUI.
    materialBase = stack;
    if (engine::Image* icon = materialIcon.Get()) {
        ProgressionUI::SetArt(*icon, "EquipIcon", "MaterialIcon_" + std::to_string(stack.id));
    }
    if (engine::Text* label = labelQuantify.Get()) label->text = GameUtil::CreateString("x{0}", stack.count);
}

void MaterialUICtrl::BorderEnable(bool value) {
    if (engine::GameObject* border = itemBorder.Get()) border->SetActive(value);
}

void MaterialUICtrl::OnClickCallback() {
    if (materialBase.id == 0) return;
    if (MaterialInfoUIPopup* popup = PopupManager::Get<MaterialInfoUIPopup>())
        popup->InitUI(materialBase.id, materialBase.count);
}
