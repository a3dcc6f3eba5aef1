/*
 * Lets the player pick one item from a sorted grid, preview what it yields and break it up.
 * UpdateUI drops the selection, returns the old cards to the pool and spawns one card per
 * candidate. A tap on a card goes to ItemUICtrlCallback, which moves the selection and fills the
 * preview, and the dismantle button then acts on that selection. The shared state is itemData,
 * where 0 means nothing is selected. The marked card, the preview and the button all follow it, so
 * they have to change together with it.
 */
#include "progression/DismantleUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "home/RewardUICtrl.h"
#include "home/RewardUIPopup.h"
#include "progression/ItemUICtrl.h"
#include "progression/ProgressionUI.h"

#include <algorithm>

DismantleUIScreen& DismantleUIScreen::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("DismantleUIScreen", layer, {680, 1060});
    dialog.title.key = "title_dismantle"_key;
    engine::Transform& body = dialog.body.transform();

    engine::RectTransform& main = UIFactory::Rect("ContentMain", body, Placement{{0, 0}, {1, 1}, {0, -52}, {0, -104}});
    // the selected item, and what it breaks up into
    engine::Image& slot =
        UIFactory::Panel("Selected", main, Placement::Centre({-200, 330}, {150, 150}), UIStyle::well, 24);
    ItemUICtrl& selected = ItemUICtrl::Create(slot.transform());
    engine::Image& arrow = ProgressionUI::Icon("Arrow", main, Placement::Centre({-75, 330}, {60, 60}));
    ProgressionUI::SetArt(arrow, "CommonUI", "IconUI_Arrow");
    // The material card is made before the coin card. They are not stored in fields here: Awake
    // collects them from the children, and the preview matches them to the rewards by index.
    RewardUICtrl& material = RewardUICtrl::Create(main);
    engine::RectTransform::Of(material)->SetAnchoredPosition({50, 330});
    RewardUICtrl& coins = RewardUICtrl::Create(main);
    engine::RectTransform::Of(coins)->SetAnchoredPosition({200, 330});
    UIText& hint = UIFactory::Label<UIText>("Hint", main, "", 26, UIStyle::textSoft, engine::TextAnchor::MiddleCenter,
                                            Placement::Centre({0, 215}, {620, 80}));
    hint.key = "label_dismantle_hint"_key;
    UIFactory::FitToBox(hint);
    UIButton& dismantle = UIFactory::CaptionButton("ButtonDismantle", main, Placement::Centre({0, 130}, {300, 90}),
                                                   {0.80f, 0.45f, 0.22f, 1}, "title_btn_dismantle"_key, 36);
    engine::Image& well = UIFactory::Panel("Items", main, Placement{{0, 0}, {1, 0}, {0, 290}, {-40, 540}},
                                           UIStyle::well, UIStyle::radius);
    engine::RectTransform& items = ProgressionUI::ScrollGrid("ItemList", well.transform(), Placement::Fill(8),
                                                             {ItemUICtrl::size, ItemUICtrl::size}, 5, {10, 12});

    engine::RectTransform& empty =
        UIFactory::Rect("ContentEmpty", body, Placement{{0, 0}, {1, 1}, {0, -52}, {-60, -104}});
    UIFactory::Label<UIText>("Message", empty, "", 32, UIStyle::textSoft, engine::TextAnchor::MiddleCenter).key =
        "notice_no_item_to_dismantle"_key;

    DismantleUIScreen& screen = dialog.screen.gameObject().AddComponent<DismantleUIScreen>();
    screen.popup = &dialog.content.gameObject();
    screen.buttonBack = &dialog.close;
    screen.buttonDismantle = &dismantle;
    screen.contentMain = &main.gameObject();
    screen.contentEmpty = &empty.gameObject();
    screen.itemUICtrl = &selected;
    screen.itemContent = &items;
    // A separate card kept under its own holder, used only as the source for the pooled copies in
    // the grid. It is not the card that shows the selection.
    screen.itemTemplate = &ItemUICtrl::Create(ProgressionUI::TemplateHolder(body));
    dialog.screen.gameObject().SetActive(true);
    return screen;
}

void DismantleUIScreen::Awake() {
    PopupBehaviour::Awake();
    listItemUICtrl.clear();
    if (UIButton* button = buttonBack.Get()) button->AddListener(UIButton::Callback(this, &DismantleUIScreen::OnBack));
    if (UIButton* button = buttonDismantle.Get())
        button->AddListener(UIButton::Callback(this, &DismantleUIScreen::ButtonDismantleCallback));
    std::vector<RewardUICtrl*> cards;
    gameObject().GetComponentsInChildren(cards, true);
    listRewardUICtrl.clear();
    for (RewardUICtrl* card : cards) listRewardUICtrl.emplace_back(card);
    // Has to follow the collection of the reward cards, because it hides the cards found in that
    // list.
    RefreshUI();
}

// The content is rebuilt before the base class opens the screen, so changes made to the bag since
// the last opening are already in the grid.
void DismantleUIScreen::Open() {
    UpdateUI();
    PopupBehaviour::Open();
}

// Each key decides only when the ones before it are equal. An item of quality 3 and level 1 comes
// before one of quality 2 and level 9, and with equal quality the lower type comes first whatever
// the levels. Quality and type come from the config row, level and id from the owned item. The
// handles are sorted, and the items are looked up for each comparison.
std::vector<ItemHandle> DismantleUIScreen::SortedCandidates() {
    EquipManager& inventory = EquipManager::Instance();
    std::vector<ItemHandle> candidates = inventory.GetDismantleCandidates();
    std::stable_sort(candidates.begin(), candidates.end(), [&inventory](ItemHandle a, ItemHandle b) {
        const Data::ItemBase& ia = *inventory.FindItem(a);
        const Data::ItemBase& ib = *inventory.FindItem(b);
        const Config::ItemBase& ra = *EquipManager::ItemRow(ia);
        const Config::ItemBase& rb = *EquipManager::ItemRow(ib);
        if (ra.quality != rb.quality) return ra.quality > rb.quality;
        if (ra.type != rb.type) return ra.type < rb.type;
        if (ia.level != ib.level) return ia.level > ib.level;
        return ia.id > ib.id;
    });
    return candidates;
}

// The order matters: RefreshUI finds the marked card through the list, so it must run before the
// list is cleared. The grid and the empty message are switched by the same test, so exactly one of
// them is asked to show.
void DismantleUIScreen::UpdateUI() {
    RefreshUI();
    ClearListItemCanDismantle();
    const std::vector<ItemHandle> candidates = SortedCandidates();
    if (engine::GameObject* main = contentMain.Get()) main->SetActive(!candidates.empty());
    if (engine::GameObject* empty = contentEmpty.Get()) empty->SetActive(candidates.empty());
    for (const ItemHandle item : candidates) CreateItemUICtrl(item);
    if (UIButton* button = buttonDismantle.Get()) button->gameObject().SetActive(itemData != 0);
}

void DismantleUIScreen::RefreshUI() {
    // The mark is taken off before itemData is reset, because the card is looked up by that
    // handle.
    if (ItemUICtrl* previous = CardOf(itemData)) previous->Panel(false, false, false);
    itemData = 0;
    equipQuality = nullptr;
    if (ItemUICtrl* card = itemUICtrl.Get()) {
        card->Clear();
        card->gameObject().SetActive(false);
    }
    for (const auto& ref : listRewardUICtrl) {
        if (RewardUICtrl* card = ref.Get()) card->gameObject().SetActive(false);
    }
    if (UIButton* button = buttonDismantle.Get()) button->gameObject().SetActive(false);
}

// Takes a copy of the template from the pool, binds it to the item and records it for later lookup
// and return. Gives null if the template or the grid no longer exists.
ItemUICtrl* DismantleUIScreen::CreateItemUICtrl(ItemHandle item) {
    ItemUICtrl* original = itemTemplate.Get();
    engine::RectTransform* content = itemContent.Get();
    if (!original || !content) return nullptr;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    // A reused copy may still hold an earlier place among its siblings. Moving each one to the end
    // keeps the grid in the order in which UpdateUI goes through the sorted candidates.
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({0, 0, 0});
    ItemUICtrl* card = copy.GetComponent<ItemUICtrl>();
    if (!card) return nullptr;
    // The callback is stored in the card and runs at some later tap, so it holds references that
    // are tested then, not raw pointers to the screen and the card.
    const engine::Ref<DismantleUIScreen> self(this);
    const engine::Ref<ItemUICtrl> cardRef(card);
    card->InitUI(item, [self, cardRef] {
        DismantleUIScreen* screen = self.Get();
        ItemUICtrl* tapped = cardRef.Get();
        if (screen && tapped) screen->ItemUICtrlCallback(*tapped);
    });
    listItemUICtrl.emplace_back(card);
    return card;
}

void DismantleUIScreen::ClearListItemCanDismantle() {
    for (const auto& ref : listItemUICtrl) {
        // Only cards that are still active go back to the pool, so one that is already switched
        // off is not returned a second time. The list is emptied in either case.
        if (ItemUICtrl* card = ref.Get(); card && card->gameObject().activeSelf()) {
            card->Clear();
            ObjectPool::Despawn(card->gameObject());
        }
    }
    listItemUICtrl.clear();
}

// A linear search by handle. The early return for 0 lets callers pass itemData without first
// checking that something is selected.
ItemUICtrl* DismantleUIScreen::CardOf(ItemHandle item) const {
    if (item == 0) return nullptr;
    for (const auto& ref : listItemUICtrl) {
        if (ItemUICtrl* card = ref.Get(); card && card->itemData() == item) return card;
    }
    return nullptr;
}

// Tapping A selects it, tapping B moves the mark from A to B, and tapping B again clears the
// selection. The old card is unmarked before itemData changes, since afterwards its handle would
// be lost.
void DismantleUIScreen::ItemUICtrlCallback(ItemUICtrl& card) {
    const ItemHandle tapped = card.itemData();
    if (tapped == itemData) {
        RefreshUI();
        return;
    }
    if (ItemUICtrl* previous = CardOf(itemData)) previous->Panel(false, false, false);
    itemData = tapped;
    if (ItemUICtrl* selected = itemUICtrl.Get()) {
        selected->gameObject().SetActive(true);
        const engine::Ref<DismantleUIScreen> self(this);
        // A tap on the large card of the selected item also drops the selection.
        selected->InitUI(tapped, [self] {
            if (DismantleUIScreen* screen = self.Get()) screen->RefreshUI();
        });
        selected->Panel(true, false, false);
    }
    if (ItemUICtrl* listed = CardOf(tapped)) listed->Panel(false, false, true);
    UpdateDismantleRewardUICtrl();
    if (UIButton* button = buttonDismantle.Get()) button->gameObject().SetActive(true);
}

// Resolves handle, item, config row and quality in turn. If one is missing, equipQuality becomes
// null and the reward cards stay as they were.
void DismantleUIScreen::UpdateDismantleRewardUICtrl() {
    const Data::ItemBase* item = EquipManager::Instance().FindItem(itemData);
    const Config::ItemBase* row = item ? EquipManager::ItemRow(*item) : nullptr;
    const auto* qualities = GameConfig::Get<Config::EquipQuality>();
    equipQuality = row && qualities ? qualities->GetData(row->quality) : nullptr;
    if (!item || !equipQuality) return;
    const std::array<RewardData, 2> reward = EquipManager::DismantleReward(*item);
    // Bounded by both sizes, so a different number of reward cards in the hierarchy cannot index
    // past either list.
    for (std::size_t i = 0; i < listRewardUICtrl.size() && i < reward.size(); ++i) {
        if (RewardUICtrl* card = listRewardUICtrl[i].Get()) {
            card->gameObject().SetActive(true);
            card->InitUI(reward[i], true);
        }
    }
}

void DismantleUIScreen::ButtonDismantleCallback() {
    const Data::ItemBase* item = EquipManager::Instance().FindItem(itemData);
    if (!item) return;
    // The reward is worked out before Dismantle, while the item can still be read, and is kept by
    // value for the popup below.
    const std::array<RewardData, 2> reward = EquipManager::DismantleReward(*item);
    if (!EquipManager::Instance().Dismantle(itemData)) return;
    // The handle no longer stands for an owned item, so it is reset before UpdateUI builds the
    // grid from the remaining candidates. The reward popup comes last, after the screen is up to
    // date.
    itemData = 0;
    UpdateUI();
    if (RewardUIPopup* popup = PopupManager::Get<RewardUIPopup>()) popup->InitUI({reward[0], reward[1]}, nullptr);
}
