/*
 * Builds a material dialog from the shared dialog parts and fills it on demand. Create lays out
 * the card, icon and labels once and stores them as references, Awake wires the close button
 * through them, and InitUI rewrites art and texts before it opens the dialog, so one instance
 * serves any number of materials.
 */
#include "progression/MaterialInfoUIPopup.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

#include <string>

MaterialInfoUIPopup& MaterialInfoUIPopup::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("MaterialInfoUIPopup", layer, {560, 460});
    engine::Transform& body = dialog.body.transform();
    engine::Image& card =
        UIFactory::Panel("Card", body, Placement{{0.5f, 1}, {0.5f, 1}, {0, -190}, {140, 140}}, {1, 1, 1, 1});
    card.type = engine::Image::Type::Sliced;
    card.sprite = ProgressionUI::Art("CommonUI", "MaterialCardUI");
    engine::Image& icon = ProgressionUI::Icon("Icon", card.transform(), Placement::Fill(16));
    // Both texts hang from the bottom edge and must not overlap: this box is centred at 130 and 90
    // high, so it spans 85 to 175, while the quantity, centred at 56 and 44 high, spans 34 to 78.
    UIText& description =
        UIFactory::Label<UIText>("Description", body, "", 28, UIStyle::textSoft, engine::TextAnchor::MiddleCenter,
                                 Placement{{0, 0}, {1, 0}, {0, 130}, {-60, 90}});
    UIText& quantity = ProgressionUI::Caption("Quantity", body, "label_owned"_key, 30,
                                              Placement{{0, 0}, {1, 0}, {0, 56}, {-60, 44}}, UIStyle::gold);

    MaterialInfoUIPopup& popup = dialog.screen.gameObject().AddComponent<MaterialInfoUIPopup>();
    popup.popup = &dialog.content.gameObject();
    popup.buttonClose = &dialog.close;
    popup.iconMaterial = &icon;
    popup.labelName = &dialog.title;
    popup.labelDescription = &description;
    popup.labelQuantity = &quantity;
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

void MaterialInfoUIPopup::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonClose.Get())
        button->AddListener(UIButton::Callback(this, &MaterialInfoUIPopup::OnClose));
}

void MaterialInfoUIPopup::InitUI(int id, int quantity) {
    // The art is found by a name built from the id, so id 3 asks for "MaterialIcon_3"; SetArt
    // hides the icon when the list has no such entry.
    if (engine::Image* icon = iconMaterial.Get())
        ProgressionUI::SetArt(*icon, "EquipIcon", "MaterialIcon_" + std::to_string(id));
    const auto* materials = GameConfig::Get<Config::Material>();
    const Config::MaterialBase* row = materials ? materials->GetData(id) : nullptr;
    if (row) {
        if (UIText* label = labelName.Get()) label->Text(row->idName);
        if (UIText* label = labelDescription.Get()) label->Text(row->idDes);
    }
    if (UIText* label = labelQuantity.Get()) label->Text(std::vector<FormatArg>{quantity});
    Open();
}
