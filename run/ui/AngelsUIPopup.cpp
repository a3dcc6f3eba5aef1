/*
 * Shows the angel's abilities as cards and gives the player the one that is tapped. Create builds
 * the two cards, Awake connects them to OnClickAbility, and InitUI reads the ids from the angel
 * table and fills the cards in list order, so a card's index is also its index in listAbilityID. A
 * tap counts only while onSelect is set, which InitUI does once there is something to offer and
 * the first pick undoes. The pick then clears the NPC group, closes the popup, runs the handler
 * and adds the id to the battle record.
 */
#include "run/ui/AngelsUIPopup.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameMaster.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"
#include "run/ui/RunUI.h"

#include <string>

AngelsUIPopup& AngelsUIPopup::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("AngelsUIPopup", layer, {620, 640});
    dialog.close.gameObject().SetActive(false);  // the angel's gift is always taken
    dialog.title.key = "label_angel_title"_key;
    dialog.title.color = UIStyle::gold;
    engine::Transform& body = dialog.body.transform();
    ProgressionUI::Caption("Hint", body, "label_angel_hint"_key, 28, Placement::TopBand(150, 50, 40),
                           UIStyle::textSoft);
    // the angel's figure: a halo over a robe
    engine::RectTransform& figure = UIFactory::Rect("Figure", body, Placement::TopBand(235, 100, 0));
    UIFactory::Panel("Halo", figure, Placement::Centre({0, 38}, {84, 18}), UIStyle::gold, 9).raycastTarget = false;
    UIFactory::Panel("Head", figure, Placement::Centre({0, 8}, {40, 40}), {1.0f, 0.92f, 0.80f, 1}, 20).raycastTarget =
        false;
    UIFactory::Panel("Robe", figure, Placement::Centre({0, -32}, {72, 44}), {0.96f, 0.97f, 1.0f, 1}, 14).raycastTarget =
        false;

    std::vector<engine::Ref<UIText>> names;
    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<UIButton>> buttons;
    for (int i = 0; i < offerCount; ++i) {
        // The cards are 250 wide and centred at -140 and 140, so they cover -265 to -15 and 15 to
        // 265 with a gap of 30 between them.
        const float x = i == 0 ? -140.0f : 140.0f;
        UIButton& button = UIFactory::Button("ButtonAbility" + std::to_string(i), body,
                                             Placement{{0.5f, 0}, {0.5f, 0}, {x, 175}, {250, 270}}, UIStyle::header);
        engine::Image& icon = ProgressionUI::Icon("Icon", button.transform(), Placement::Centre({0, 34}, {136, 136}));
        UIText& name =
            UIFactory::Label<UIText>("LabelName", button.transform(), "", 28, UIStyle::text,
                                     engine::TextAnchor::MiddleCenter, Placement{{0, 0}, {1, 0}, {0, 42}, {-20, 64}});
        name.fontStyle = engine::FontStyle::Bold;
        UIFactory::FitToBox(name);
        names.emplace_back(&name);
        icons.emplace_back(&icon);
        buttons.emplace_back(&button);
    }

    AngelsUIPopup& popup = dialog.screen.gameObject().AddComponent<AngelsUIPopup>();
    popup.popup = &dialog.content.gameObject();
    popup.internalClose = true;
    popup.listAbilityName = std::move(names);
    popup.listAbilityIcon = std::move(icons);
    popup.listAbilityButton = std::move(buttons);
    // The lists are in place before activation, because Awake adds listeners only to the buttons
    // it finds there.
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

void AngelsUIPopup::Awake() {
    PopupBehaviour::Awake();
    // The listeners keep a Ref instead of a bare pointer, so a tap delivered after the popup is
    // destroyed is dropped.
    const engine::Ref<AngelsUIPopup> self(this);
    for (std::size_t i = 0; i < listAbilityButton.size(); ++i) {
        UIButton* button = listAbilityButton[i].Get();
        if (!button) continue;
        const int index = static_cast<int>(i);
        MonoUtil::AddListener(*button, engine::Delegate<void()>([self, index] {
            if (AngelsUIPopup* popup = self.Get()) popup->OnClickAbility(index);
        }));
    }
}

// Rebuilds the offer from the table on each call. The handler is stored only after the list proves
// non-empty; with an empty list it is called directly and the popup is not opened.
void AngelsUIPopup::InitUI(AbilitySelect select) {
    const auto* table = GameConfig::Get<Config::NpcAngel>();
    listAbilityID.clear();
    for (const int id : table ? table->GetListAbilityID() : std::vector<int>()) {
        // Ids of zero or below are dropped and later ones move up: a list of 0 and 12 leaves only
        // 12, shown on the first card while the second is hidden.
        if (id > 0) listAbilityID.push_back(id);
    }
    if (listAbilityID.empty()) {
        engine::Debug::LogError("angel: DataCSV/NpcAngelsConfig offers no ability");
        if (select) select(nullptr);
        return;
    }
    onSelect = std::move(select);
    for (std::size_t k = 0; k < listAbilityButton.size(); ++k) {
        const bool offered = k < listAbilityID.size();
        // Set in both directions, so a card hidden by a shorter offer returns with the next full
        // one.
        if (UIButton* button = listAbilityButton[k].Get()) button->gameObject().SetActive(offered);
        if (!offered) continue;
        if (UIText* name = k < listAbilityName.size() ? listAbilityName[k].Get() : nullptr) {
            name->Text(RunUI::AbilityName(listAbilityID[k]));
        }
        if (engine::Image* icon = k < listAbilityIcon.size() ? listAbilityIcon[k].Get() : nullptr) {
            RunUI::SetAbilityIcon(*icon, listAbilityID[k]);
        }
    }
    Open();
}

// Order matters here: the handler and the id are taken into locals first, then the members are
// emptied, so a second tap or a new InitUI from inside the handler cannot mix with this pick.
void AngelsUIPopup::OnClickAbility(int index) {
    if (!onSelect || index < 0 || static_cast<std::size_t>(index) >= listAbilityID.size()) return;
    const AbilitySelect select = std::move(onSelect);
    onSelect = nullptr;
    const int id = listAbilityID[static_cast<std::size_t>(index)];
    listAbilityID.clear();
    // The NPC group leaves before the handler runs, so the handler already finds the room without
    // it.
    ObjectPool::DespawnGroup("NPC");
    Close();
    // From here on only locals are used, so the rest does not depend on what the handler does to
    // the popup. The shared pointer passes ownership of the new ability to the handler.
    select(std::shared_ptr<Config::AbilityBase>(GameMaster::CreateInstanceAbilityClass(id)));
    // once more since the gate, after the install recorded it
    if (Data::Battle* record = GameData::Load<Data::Battle>()) record->listAbilityNPC.push_back(id);
}
