/*
 * Builds the popup for one equip slot and keeps its card list, selection marker, detail panel and
 * buttons in step with the inventory. InitUI sets the slot, BuildList fills the pooled cards from
 * Candidates and picks a selection, and UpdateEquipUI draws whatever itemData then names. A tap
 * changes itemData and redraws the detail, while the equip and upgrade buttons hand the same
 * handle to EquipManager, which owns the items and does the saving. Items are held here by handle
 * and looked up again for each use, so one that has gone shows up as a failed lookup. Close resets
 * the slot and the selection, and that is how RefreshUI knows there is nothing to redraw.
 */
#include "progression/EquipInfoUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameLanguage.h"
#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "progression/ItemUICtrl.h"
#include "progression/ProgressionUI.h"

#include <algorithm>

namespace {

// Null both when the quality table is not loaded and when it has no such row, so callers need one
// test for the two cases.
const Config::EquipQualityBase* QualityRow(int quality) {
    const auto* qualities = GameConfig::Get<Config::EquipQuality>();
    return qualities ? qualities->GetData(quality) : nullptr;
}

const Config::StatBase* StatRow(int id) {
    const auto* stats = GameConfig::Get<Config::Stats>();
    return stats ? stats->GetData(id) : nullptr;
}

// Does nothing when the object is gone or was never assigned.
void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* shown = object.Get()) shown->SetActive(value);
}

}  // namespace

EquipInfoUIScreen& EquipInfoUIScreen::Create(engine::Transform& layer) {
    using engine::TextAnchor;
    const DialogParts dialog = UIFactory::DialogScreen("EquipInfoUIScreen", layer, {680, 1080});
    engine::Transform& body = dialog.body.transform();
    // the quality's colour as a band along the foot of the dialog's header (over it, under the title)
    engine::Image& header = UIFactory::Panel("QualityHeader", body, Placement::TopBand(100, 8), {1, 1, 1, 1});
    // The band is decoration only and must not catch taps meant for what lies beneath it.
    header.raycastTarget = false;
    dialog.title.transform().SetAsLastSibling();

    // Stretched over the body but 104 shorter and moved down by 52, half of that, so the whole gap
    // falls at the top, under the header, and the bottom edge stays on the body's.
    engine::RectTransform& main = UIFactory::Rect("ContentMain", body, Placement{{0, 0}, {1, 1}, {0, -52}, {0, -104}});
    // the selected item: its card, level and stat lines
    engine::Image& card =
        UIFactory::Panel("Card", main, Placement{{0, 1}, {0, 1}, {110, -100}, {160, 160}}, {1, 1, 1, 1});
    card.type = engine::Image::Type::Sliced;
    engine::Image& icon = ProgressionUI::Icon("Icon", card.transform(), Placement::Fill(18));
    UIText& level = ProgressionUI::Caption("Level", main, "label_lv"_key, 32,
                                           Placement{{0, 1}, {0, 1}, {110, -206}, {190, 44}}, UIStyle::gold);
    level.fontStyle = engine::FontStyle::Bold;
    // The width is the parent's less 250 and the centre sits 105 to the right, which leaves 230
    // free on the left for the card and level and 20 on the right.
    engine::RectTransform& stats = UIFactory::Rect("Stats", main, Placement{{0, 1}, {1, 1}, {105, -130}, {-250, 230}});
    auto& statLayout = stats.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    statLayout.spacing = 4;
    // With height neither expanded nor controlled, each line keeps the 38 of its template. With
    // the spacing of 4, five lines take 5 * 38 + 4 * 4 = 206 of the 230 available; a sixth would
    // need 248.
    statLayout.childForceExpandHeight = false;
    statLayout.childControlHeight = false;
    statLayout.childAlignment = TextAnchor::UpperLeft;

    // upgrade (material and price) and equip
    UIButton& upgrade = UIFactory::Button("ButtonUpgrade", main,
                                          Placement{{0.5f, 1}, {0.5f, 1}, {-150, -340}, {290, 110}}, UIStyle::confirm);
    ProgressionUI::Caption("Caption", upgrade.transform(), "title_btn_upgrade"_key, 30,
                           Placement{{0, 0.5f}, {1, 1}, {0, 0}, {-20, -8}})
        .fontStyle = engine::FontStyle::Bold;
    engine::Image& coin =
        ProgressionUI::Icon("Coin", upgrade.transform(), Placement{{0, 0}, {0, 0}, {40, 30}, {40, 40}});
    ProgressionUI::SetArt(coin, "CommonUI", "IconCurrencyUI_Coin");
    engine::Text& price =
        ProgressionUI::Value("Price", upgrade.transform(), 28, Placement{{0, 0}, {1, 0.5f}, {20, 0}, {-80, -8}});
    engine::Image& requireWell = UIFactory::Panel(
        "Require", upgrade.transform(), Placement{{0.5f, 1}, {0.5f, 1}, {0, 26}, {170, 44}}, UIStyle::well, 18);
    engine::Image& material =
        ProgressionUI::Icon("Material", requireWell.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {24, 0}, {40, 40}});
    engine::Text& require =
        ProgressionUI::Value("Label", requireWell.transform(), 24, Placement{{0, 0}, {1, 1}, {20, 0}, {-56, -4}});
    // Mirrors the upgrade button around the middle: centres at -150 and 150 with a width of 290
    // leave a gap of 10 between the two.
    UIButton& equip = UIFactory::Button("ButtonEquip", main, Placement{{0.5f, 1}, {0.5f, 1}, {150, -340}, {290, 110}},
                                        UIStyle::header);
    // This caption is only the starting text; UpdateEquipButtonLabel swaps it between equip and
    // unequip with the selected item's state.
    UIText& equipCaption =
        ProgressionUI::Caption("Caption", equip.transform(), "title_btn_equip"_key, 34, Placement::Fill(14));
    equipCaption.fontStyle = engine::FontStyle::Bold;

    // every fitting item
    engine::Image& listWell = UIFactory::Panel("Items", main, Placement{{0, 0}, {1, 0}, {0, 250}, {-40, 470}},
                                               UIStyle::well, UIStyle::radius);
    engine::RectTransform& items = ProgressionUI::ScrollGrid("ItemList", listWell.transform(), Placement::Fill(8),
                                                             {ItemUICtrl::size, ItemUICtrl::size}, 5, {10, 12});
    // The marker starts out under the list content and is moved onto the selected card by
    // SetUISelected, so one object serves the whole list.
    engine::RectTransform& selected = ProgressionUI::Frame("Selected", items, -7, 6, {1, 1, 1, 0.95f});
    selected.gameObject().SetActive(false);

    // Takes the same area as ContentMain; BuildList shows exactly one of the two.
    engine::RectTransform& empty =
        UIFactory::Rect("ContentEmpty", body, Placement{{0, 0}, {1, 1}, {0, -52}, {-60, -104}});
    UIFactory::Label<UIText>("Message", empty, "", 32, UIStyle::textSoft, TextAnchor::MiddleCenter).key =
        "notice_no_item_for_slot"_key;

    // The stat line and the item card made under this holder are never filled themselves:
    // CreateStatUICtrl and CreateItemUICtrl spawn pooled copies of them.
    engine::Transform& templates = ProgressionUI::TemplateHolder(body);
    UIText& statLine = UIFactory::Label<UIText>("StatLine", templates, "", 28, UIStyle::text, TextAnchor::MiddleLeft,
                                                Placement::Centre({0, 0}, {420, 38}));
    UIFactory::FitToBox(statLine);

    EquipInfoUIScreen& screen = dialog.screen.gameObject().AddComponent<EquipInfoUIScreen>();
    screen.popup = &dialog.content.gameObject();
    screen.labelName = &dialog.title;
    screen.labelLevel = &level;
    screen.labelEquip = &equipCaption;
    screen.labelPrice = &price;
    screen.labelRequire = &require;
    screen.iconItem = &icon;
    screen.iconCard = &card;
    screen.iconMaterial = &material;
    screen.panelHeader = &header;
    screen.buttonBack = &dialog.close;
    screen.buttonEquip = &equip;
    screen.buttonUpgrade = &upgrade;
    screen.selectedUI = &selected.gameObject();
    screen.itemContent = &items;
    screen.statContent = &stats;
    screen.contentMain = &main.gameObject();
    screen.contentEmpty = &empty.gameObject();
    screen.statUICtrl = &statLine;
    screen.itemUICtrl = &ItemUICtrl::Create(templates);
    // Activation comes last, after the references are set, because Awake adds listeners only to
    // buttons that are already assigned.
    dialog.screen.gameObject().SetActive(true);
    return screen;
}

void EquipInfoUIScreen::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonBack.Get())
        button->AddListener(UIButton::Callback(this, &EquipInfoUIScreen::ButtonBackCallback));
    if (UIButton* button = buttonEquip.Get())
        button->AddListener(UIButton::Callback(this, &EquipInfoUIScreen::ButtonEquipCallback));
    if (UIButton* button = buttonUpgrade.Get())
        button->AddListener(UIButton::Callback(this, &EquipInfoUIScreen::ButtonUpgradeCallback));
}

// opening and the list

std::vector<ItemHandle> EquipInfoUIScreen::Candidates(int order) {
    // Collects pointers into the inventory for filtering and sorting, but returns handles, which
    // stay usable when the inventory's vector is changed later. An unknown order or unloaded
    // equipment gives an empty list, which BuildList shows as the empty message.
    std::vector<ItemHandle> candidates;
    const auto* orders = GameConfig::Get<Config::EquipOrder>();
    const Config::EquipOrderBase* row = orders ? orders->GetData(order) : nullptr;
    const Data::Equip* equip = EquipManager::Instance().equipData;
    if (!row || !equip) return candidates;
    std::vector<const Data::ItemBase*> fitting;
    for (const Data::ItemBase& item : equip->listItem) {
        const Config::ItemBase* itemRow = EquipManager::ItemRow(item);
        // An item worn in another slot of the same type is left out, so this screen cannot pull it
        // from there. With order 4, a matching item in slot 5 is skipped, while those in slot 4 or
        // in the bag (-1) are listed.
        if (itemRow && itemRow->type == row->itemType && (item.slot == -1 || item.slot == order))
            fitting.push_back(&item);
    }
    std::stable_sort(fitting.begin(), fitting.end(), [](const Data::ItemBase* a, const Data::ItemBase* b) {
        // The row can be read without a test here because only items that have one were put into
        // the list.
        const int qa = EquipManager::ItemRow(*a)->quality;
        const int qb = EquipManager::ItemRow(*b)->quality;
        // Quality decides before level: quality 3 at level 1 comes before quality 2 at level 9.
        // Items equal in quality, level and id keep their inventory order, since the sort is
        // stable.
        if (qa != qb) return qa > qb;
        if (a->level != b->level) return a->level > b->level;
        return a->id < b->id;
    });
    for (const Data::ItemBase* item : fitting) candidates.push_back(item->handle);
    return candidates;
}

// The slot is stored first because BuildList reads it to find the candidates and the worn item.
// The button label follows, as it depends on the selection BuildList makes, and the popup opens
// only once it is filled.
void EquipInfoUIScreen::InitUI(int order) {
    itemOrder = order;
    BuildList();
    UpdateEquipButtonLabel();
    Open();
}

// Rebuilds all cards and settles the selection. A selection that still exists is kept, so an
// upgrade does not jump to another item. Otherwise the item worn in this slot is taken, and
// failing that the first candidate, which is the best by the sort order.
void EquipInfoUIScreen::BuildList() {
    const std::vector<ItemHandle> candidates = Candidates(itemOrder);
    ClearListItemUICtrl();
    if (!candidates.empty()) {
        for (const ItemHandle handle : candidates) {
            ItemUICtrl* card = CreateItemUICtrl(handle);
            const Data::ItemBase* item = card ? card->Item() : nullptr;
            if (!item || item->slot != itemOrder) continue;
            // Sets the worn mark, the same third flag that ButtonEquipCallback switches when the
            // item is put on or taken off.
            card->Panel(false, false, true);
            if (itemData == 0 || !EquipManager::Instance().FindItem(itemData)) itemData = handle;
        }
        if (itemData == 0 || !EquipManager::Instance().FindItem(itemData)) itemData = candidates.front();
        // The marker is placed only now, when all cards exist and itemData is final;
        // ClearListItemUICtrl had taken it off the old cards.
        SetUISelected(CardOf(itemData) ? &CardOf(itemData)->transform() : nullptr);
        UpdateEquipUI(itemData);
    } else {
        itemData = 0;
        SetUISelected(nullptr);
    }
    Show(contentMain, !candidates.empty());
    Show(contentEmpty, candidates.empty());
}

// An upgrade can move a card, since level is a sort key, so the list is rebuilt instead of
// changing the one card. The guard matters because EquipManager calls this after an upgrade
// without asking whether the popup is open.
void EquipInfoUIScreen::RefreshUI() {
    if (itemOrder == -1) return;
    BuildList();
    UpdateEquipButtonLabel();
}

ItemUICtrl* EquipInfoUIScreen::CreateItemUICtrl(ItemHandle item) {
    ItemUICtrl* original = itemUICtrl.Get();
    engine::RectTransform* content = itemContent.Get();
    if (!original || !content) return nullptr;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    // A pooled copy may come back at any place among its siblings. Moving it to the end makes the
    // grid follow the order of creation, which is the order of Candidates.
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({0, 0, 0});
    ItemUICtrl* card = copy.GetComponent<ItemUICtrl>();
    if (!card) return nullptr;
    // The tap action holds references instead of raw pointers, so a tap that arrives after the
    // screen or the card is destroyed finds null and does nothing.
    const engine::Ref<EquipInfoUIScreen> self(this);
    const engine::Ref<ItemUICtrl> cardRef(card);
    card->InitUI(item, [self, cardRef] {
        EquipInfoUIScreen* screen = self.Get();
        ItemUICtrl* tapped = cardRef.Get();
        if (screen && tapped) screen->ItemUICtrlCallback(*tapped);
    });
    listItemUICtrl.emplace_back(card);
    return card;
}

void EquipInfoUIScreen::ClearListItemUICtrl() {
    // The marker must leave its card before the cards go back to the pool; as a child it would be
    // carried off with the card and hidden along with it.
    SetUISelected(nullptr);
    for (const auto& ref : listItemUICtrl) {
        // Cards already inactive are not handed to the pool a second time; the list is emptied in
        // either case.
        if (ItemUICtrl* card = ref.Get(); card && card->gameObject().activeSelf()) {
            card->Clear();
            ObjectPool::Despawn(card->gameObject());
        }
    }
    listItemUICtrl.clear();
}

// Null when the handle has no card in the current list, which callers test before they touch a
// mark or the marker.
ItemUICtrl* EquipInfoUIScreen::CardOf(ItemHandle item) const {
    for (const auto& ref : listItemUICtrl) {
        if (ItemUICtrl* card = ref.Get(); card && card->itemData() == item) return card;
    }
    return nullptr;
}

// selection and detail

void EquipInfoUIScreen::ItemUICtrlCallback(ItemUICtrl& card) {
    // The selection is stored before the redraw because UpdateEquipButtonLabel reads itemData and
    // takes no argument.
    itemData = card.itemData();
    SetUISelected(&card.transform());
    UpdateEquipUI(itemData);
    UpdateEquipButtonLabel();
}

void EquipInfoUIScreen::SetUISelected(engine::Transform* card) {
    engine::GameObject* marker = selectedUI.Get();
    if (!marker) return;
    if (!card) {
        marker->SetActive(false);
        // Parked under the list content, the marker belongs to no card and so survives when the
        // cards are returned to the pool.
        if (engine::RectTransform* content = itemContent.Get()) marker->transform().SetParent(content, false);
        return;
    }
    // Reparenting without keeping the world position, then resetting position and scale, centres
    // the marker on its new card; as last sibling it is drawn over the card's other children.
    marker->transform().SetParent(card, false);
    marker->transform().SetLocalPosition({0, 0, 0});
    marker->transform().SetLocalScale({1, 1, 1});
    marker->transform().SetAsLastSibling();
    marker->SetActive(true);
}

std::string EquipInfoUIScreen::StatArgument(const std::string& des, int value) {
    // The percent sign is looked for in the translated text, not in the key. A value of 12 gives "
    // +12%" for a description that contains the sign and " +12" for one that does not.
    const bool percent = GameLanguage::LoadText(des).find('%') != std::string::npos;
    return GameUtil::CreateString(percent ? " +{0}%" : " +{0}", value);
}

void EquipInfoUIScreen::UpdateEquipUI(ItemHandle handle) {
    // Cleared before the lookup, so an item that is gone leaves no stat lines behind even though
    // the rest of the panel is not redrawn.
    ClearListStatUICtrl();
    const Data::ItemBase* item = EquipManager::Instance().FindItem(handle);
    const Config::ItemBase* row = item ? EquipManager::ItemRow(*item) : nullptr;
    if (!row) return;
    const Config::EquipQualityBase* quality = QualityRow(row->quality);
    // Without a quality row the cap shows as 0, in line with ItemMaxLevel, which then allows no
    // upgrade either.
    const int maxLevel = quality ? quality->maxLevel : 0;

    if (UIText* label = labelName.Get()) label->Text(row->name);
    if (UIText* label = labelLevel.Get())
        label->Text(std::vector<FormatArg>{GameUtil::CreateString(" {0}/{1}", item->level, maxLevel)});
    if (engine::Image* header = panelHeader.Get()) {
        header->color = engine::ColorUtility::ParseHtmlString(quality ? quality->htmlColor : "");
    }
    if (engine::Image* card = iconCard.Get()) {
        card->sprite = ProgressionUI::Art("CommonUI", "ItemCardUI_" + std::to_string(row->quality));
    }
    if (engine::Image* icon = iconItem.Get()) {
        ProgressionUI::SetArt(*icon, "EquipIcon", "ItemIcon_" + std::to_string(row->idUnique));
    }
    if (engine::Image* icon = iconMaterial.Get()) {
        ProgressionUI::SetArt(*icon, "EquipIcon", "MaterialIcon_" + std::to_string(row->idMaterial));
    }

    // the base stat grown by level, the extra stats, the abilities that have a description
    if (const Config::StatBase* stat = StatRow(row->statBaseID)) {
        CreateStatUICtrl(stat->des, {StatArgument(stat->des, row->GetTotalBaseStat(item->level))});
    }
    // Ids and values are parallel lists; the shorter one sets the count, so three ids with two
    // values give two lines and no read past the end.
    const std::size_t extras = std::min(row->listStatID.size(), row->listStatValue.size());
    for (std::size_t j = 0; j < extras; ++j) {
        if (const Config::StatBase* stat = StatRow(row->listStatID[j])) {
            CreateStatUICtrl(stat->des, {StatArgument(stat->des, row->listStatValue[j])});
        }
    }
    const auto* abilities = GameConfig::Get<Config::Ability>();
    for (const int id : row->listAbilityID) {
        const Config::AbilityBase* ability = abilities ? abilities->GetData(id) : nullptr;
        if (ability && !ability->des.empty()) CreateStatUICtrl(ability->des, {});
    }

    // the upgrade, below the quality's cap
    const Config::UpgradeBase* upgrade = EquipManager::Instance().NextItemUpgrade(*item);
    // At the cap, or without a row for the next level, the button is hidden. Price and requirement
    // are its children, so their old texts disappear with it and need no reset.
    if (UIButton* button = buttonUpgrade.Get()) button->gameObject().SetActive(upgrade != nullptr);
    if (!upgrade) return;
    if (engine::Text* label = labelRequire.Get()) {
        // Owned count first, then what the next level costs: 3 owned of 5 needed reads "3/5".
        label->text = GameUtil::CreateString("{0}/{1}", EquipManager::Instance().GetMaterialCount(row->idMaterial),
                                             upgrade->materialRequire);
    }
    if (engine::Text* label = labelPrice.Get()) label->text = std::to_string(upgrade->coinRequire);
}

void EquipInfoUIScreen::CreateStatUICtrl(const std::string& des, std::vector<FormatArg> args) {
    UIText* original = statUICtrl.Get();
    engine::RectTransform* content = statContent.Get();
    if (!original || !content) return;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    // As with the cards, a reused line is moved to the end so that the layout shows base stat,
    // extra stats and abilities in the order they were made.
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalScale({1, 1, 1});
    if (auto* line = copy.GetComponent<UIText>()) {
        if (args.empty()) {
            // A pooled line can still hold the arguments of its last use; without the reset an
            // ability text would be formatted with an old stat value.
            line->args.reset();
            line->Text(des);
        } else {
            line->Text(des, std::move(args));
        }
    }
    listStatUICtrl.emplace_back(&copy);
}

void EquipInfoUIScreen::ClearListStatUICtrl() {
    for (const auto& ref : listStatUICtrl) {
        if (engine::GameObject* line = ref.Get(); line && line->activeSelf()) ObjectPool::Despawn(*line);
    }
    listStatUICtrl.clear();
}

// buttons

void EquipInfoUIScreen::UpdateEquipButtonLabel() {
    const Data::ItemBase* item = EquipManager::Instance().FindItem(itemData);
    // With nothing selected, as in an empty list, there is nothing to put on or take off and the
    // button is hidden.
    if (UIButton* button = buttonEquip.Get()) button->gameObject().SetActive(item != nullptr);
    if (!item) return;
    if (UIText* label = labelEquip.Get()) {
        label->Text(item->slot == -1 ? "title_btn_equip"_key : "title_btn_unequip"_key);
    }
}

void EquipInfoUIScreen::ButtonEquipCallback() {
    EquipManager& inventory = EquipManager::Instance();
    const Data::ItemBase* item = inventory.FindItem(itemData);
    if (!item || itemOrder == -1) return;
    if (item->slot == -1) {
        // the card of the item that held the slot loses its mark, the selected one gains it
        for (const auto& ref : listItemUICtrl) {
            ItemUICtrl* card = ref.Get();
            const Data::ItemBase* shown = card ? card->Item() : nullptr;
            if (shown && shown->slot == itemOrder) card->Panel(false, false, false);
        }
        if (!inventory.EquipItem(itemData, itemOrder)) return;
        if (ItemUICtrl* card = CardOf(itemData)) card->Panel(false, false, true);
    } else if (item->slot == itemOrder) {
        if (!inventory.UnequipItem(itemData)) return;
        if (ItemUICtrl* card = CardOf(itemData)) card->Panel(false, false, false);
    }
    UpdateEquipButtonLabel();
}

void EquipInfoUIScreen::ButtonUpgradeCallback() {
    // The result can be ignored: EquipManager shows the shortage message itself and calls
    // RefreshUI once the upgrade has been applied.
    if (itemData != 0) (void)EquipManager::Instance().UpgradeItem(itemData);
}

void EquipInfoUIScreen::ButtonBackCallback() { Close(); }

void EquipInfoUIScreen::Close() {
    // Read before the base class closes the popup. A call while it is already closed still clears
    // the state, but neither recomputes the totals nor runs the close action.
    const bool wasOpen = IsOpen();
    PopupBehaviour::Close();
    itemOrder = -1;
    itemData = 0;
    SetUISelected(nullptr);
    if (!wasOpen) return;
    if (EquipManager* inventory = EquipManager::Existing()) inventory->UpdateAttribute();
    // The action is moved out and the member cleared before the call, so an action that opens this
    // screen again can set a new onClose without losing it, and a nested Close cannot run the old
    // one twice.
    const auto closed = std::move(onClose);
    onClose = nullptr;
    if (closed) closed();
}
