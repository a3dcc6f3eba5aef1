/*
 * Runs the forge popup: a scrolling list of candidate cards, three slots and the queue of handles
 * that links them. Opening rebuilds everything through UpdateUI. A tap on a list card or a slot's
 * card then goes to ItemUICtrlCallback, which changes queue and slots and has UpdateListItemUICtrl
 * refresh the check marks and the forge button. listItemDataForge is what gets forged and the
 * slots mirror it, so both must change together. ButtonForgeCallback passes the queue to
 * EquipManager, shows the result and rebuilds the list.
 */
#include "progression/ForgeUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/ForgeSlotUICtrl.h"
#include "progression/ForgeSuccessUIScreen.h"
#include "progression/ItemUICtrl.h"
#include "progression/ProgressionUI.h"

#include <algorithm>
#include <array>

ForgeUIScreen& ForgeUIScreen::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("ForgeUIScreen", layer, {680, 1060});
    dialog.title.key = "title_forge"_key;
    engine::Transform& body = dialog.body.transform();

    engine::RectTransform& main = UIFactory::Rect("ContentMain", body, Placement{{0, 0}, {1, 1}, {0, -52}, {0, -104}});
    // Three slots match the three handles that ButtonForgeCallback requires.
    for (const float x : {-200.0f, 0.0f, 200.0f}) ForgeSlotUICtrl::Create(main, {x, 350});
    UIText& hint = UIFactory::Label<UIText>("Hint", main, "", 26, UIStyle::textSoft, engine::TextAnchor::MiddleCenter,
                                            Placement::Centre({0, 222}, {620, 64}));
    hint.key = "label_forge_hint"_key;
    UIFactory::FitToBox(hint);
    UIButton& forge = UIFactory::CaptionButton("ButtonForge", main, Placement::Centre({0, 130}, {300, 90}),
                                               UIStyle::confirm, "title_btn_forge"_key, 36);
    engine::Image& well = UIFactory::Panel("Items", main, Placement{{0, 0}, {1, 0}, {0, 290}, {-40, 540}},
                                           UIStyle::well, UIStyle::radius);
    engine::RectTransform& items = ProgressionUI::ScrollGrid("ItemList", well.transform(), Placement::Fill(8),
                                                             {ItemUICtrl::size, ItemUICtrl::size}, 5, {10, 12});

    // Takes the place of ContentMain when there are no candidates; UpdateUI shows one or the
    // other.
    engine::RectTransform& empty =
        UIFactory::Rect("ContentEmpty", body, Placement{{0, 0}, {1, 1}, {0, -52}, {-60, -104}});
    UIFactory::Label<UIText>("Message", empty, "", 32, UIStyle::textSoft, engine::TextAnchor::MiddleCenter).key =
        "notice_no_item_to_forge"_key;

    ForgeUIScreen& screen = dialog.screen.gameObject().AddComponent<ForgeUIScreen>();
    screen.popup = &dialog.content.gameObject();
    screen.buttonBack = &dialog.close;
    screen.buttonForge = &forge;
    screen.contentMain = &main.gameObject();
    screen.contentEmpty = &empty.gameObject();
    screen.itemContent = &items;
    screen.itemUICtrl = &ItemUICtrl::Create(ProgressionUI::TemplateHolder(body));
    dialog.screen.gameObject().SetActive(true);
    return screen;
}

void ForgeUIScreen::Awake() {
    PopupBehaviour::Awake();
    listItemUICtrl.clear();
    listItemDataForge.clear();
    std::vector<ForgeSlotUICtrl*> slots;
    // Inactive children are included, so slots are found even in a hidden part of the popup.
    gameObject().GetComponentsInChildren(slots, true);
    listForgeSlotUICtrl.clear();
    const engine::Ref<ForgeUIScreen> self(this);
    for (ForgeSlotUICtrl* slot : slots) {
        slot->InitUI();
        // A slot's card carries the queued handle, so the shared callback finds it in the queue
        // and takes it out.
        slot->onTap = [self](ItemUICtrl& card) {
            if (ForgeUIScreen* screen = self.Get()) screen->ItemUICtrlCallback(card);
        };
        listForgeSlotUICtrl.emplace_back(slot);
    }
    if (UIButton* button = buttonBack.Get()) button->AddListener(UIButton::Callback(this, &ForgeUIScreen::OnBack));
    if (UIButton* button = buttonForge.Get())
        button->AddListener(UIButton::Callback(this, &ForgeUIScreen::ButtonForgeCallback));
    ClearListItemUICtrl();
}

void ForgeUIScreen::Open() {
    // The rebuild comes first, so the popup doesn't open with the last visit's queue.
    UpdateUI();
    PopupBehaviour::Open();
}

std::vector<ItemHandle> ForgeUIScreen::SortedCandidates() {
    EquipManager& inventory = EquipManager::Instance();
    std::vector<ItemHandle> candidates = inventory.GetForgeCandidates();
    // Each candidate must resolve to an item and a row, since both are dereferenced unchecked.
    // Level is compared before id: within one quality and type, id 12 at level 5 precedes id 14 at
    // level 3, while at equal levels 14 comes first. Copies of one item at one level keep the
    // order they arrived in, because the sort is stable.
    std::stable_sort(candidates.begin(), candidates.end(), [&inventory](ItemHandle a, ItemHandle b) {
        const Data::ItemBase& ia = *inventory.FindItem(a);
        const Data::ItemBase& ib = *inventory.FindItem(b);
        const Config::ItemBase& ra = *EquipManager::ItemRow(ia);
        const Config::ItemBase& rb = *EquipManager::ItemRow(ib);
        if (ra.quality != rb.quality) return ra.quality < rb.quality;
        if (ra.type != rb.type) return ra.type < rb.type;
        if (ia.level != ib.level) return ia.level > ib.level;
        return ia.id > ib.id;
    });
    return candidates;
}

void ForgeUIScreen::UpdateUI() {
    ClearForgeItemQueue();
    ClearListItemUICtrl();
    if (UIButton* button = buttonForge.Get()) button->gameObject().SetActive(false);
    const std::vector<ItemHandle> candidates = SortedCandidates();
    if (engine::GameObject* main = contentMain.Get()) main->SetActive(!candidates.empty());
    if (engine::GameObject* empty = contentEmpty.Get()) empty->SetActive(candidates.empty());
    for (const ItemHandle item : candidates) CreateItemUICtrl(item);
}

ItemUICtrl* ForgeUIScreen::CreateItemUICtrl(ItemHandle item) {
    ItemUICtrl* original = itemUICtrl.Get();
    engine::RectTransform* content = itemContent.Get();
    if (!original || !content) return nullptr;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    // A copy from the pool may keep its former place, so it is moved to the end to follow the
    // sorted order.
    copy.transform().SetAsLastSibling();
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetLocalPosition({0, 0, 0});
    ItemUICtrl* card = copy.GetComponent<ItemUICtrl>();
    if (!card) return nullptr;
    const engine::Ref<ForgeUIScreen> self(this);
    const engine::Ref<ItemUICtrl> cardRef(card);
    card->InitUI(item, [self, cardRef] {
        ForgeUIScreen* screen = self.Get();
        ItemUICtrl* tapped = cardRef.Get();
        if (screen && tapped) screen->ItemUICtrlCallback(*tapped);
    });
    listItemUICtrl.emplace_back(card);
    return card;
}

// Empties slots and queue together, but leaves the list's check marks and the forge button to the
// caller.
void ForgeUIScreen::ClearForgeItemQueue() {
    for (const auto& ref : listForgeSlotUICtrl) {
        if (ForgeSlotUICtrl* slot = ref.Get()) slot->Remove();
    }
    listItemDataForge.clear();
}

void ForgeUIScreen::ClearListItemUICtrl() {
    for (const auto& ref : listItemUICtrl) {
        // activeSelf ignores hidden parents, so cards go back to the pool even while ContentMain
        // is off. Clear drops the tap callback before the card is reused.
        if (ItemUICtrl* card = ref.Get(); card && card->gameObject().activeSelf()) {
            card->Clear();
            ObjectPool::Despawn(card->gameObject());
        }
    }
    listItemUICtrl.clear();
}

void ForgeUIScreen::ItemUICtrlCallback(ItemUICtrl& card) {
    // Read before any slot changes: when the tapped card belongs to a slot, Remove sets its handle
    // to 0.
    const ItemHandle item = card.itemData();
    const auto queued = std::find(listItemDataForge.begin(), listItemDataForge.end(), item);
    // The first item fixes which id may follow, so taking it out empties the whole queue. In an
    // empty queue begin equals end, hence the second test.
    if (queued == listItemDataForge.begin() && queued != listItemDataForge.end()) {
        ClearForgeItemQueue();
    } else if (queued != listItemDataForge.end()) {
        for (const auto& ref : listForgeSlotUICtrl) {
            if (ForgeSlotUICtrl* slot = ref.Get(); slot && slot->GetItemData() == item) slot->Remove();
        }
        // Later entries move up while the slots stay put: with A, B, C queued, removing B leaves
        // A, C, and a matching D then fills the second slot but joins the end of the queue, giving
        // A, C, D.
        listItemDataForge.erase(queued);
    } else if (listItemDataForge.size() < listForgeSlotUICtrl.size()) {
        EquipManager& inventory = EquipManager::Instance();
        const Data::ItemBase* tapped = inventory.FindItem(item);
        const Data::ItemBase* first = listItemDataForge.empty() ? nullptr : inventory.FindItem(listItemDataForge[0]);
        if (!tapped || (first && first->id != tapped->id)) return;  // another item: the tap is ignored
        for (const auto& ref : listForgeSlotUICtrl) {
            if (ForgeSlotUICtrl* slot = ref.Get(); slot && slot->GetItemData() == 0) {
                slot->Insert(item);
                break;
            }
        }
        listItemDataForge.push_back(item);
    }
    UpdateListItemUICtrl();
}

void ForgeUIScreen::UpdateListItemUICtrl() {
    for (const auto& ref : listItemUICtrl) {
        ItemUICtrl* card = ref.Get();
        if (!card) continue;
        const bool queued =
            std::find(listItemDataForge.begin(), listItemDataForge.end(), card->itemData()) != listItemDataForge.end();
        card->Panel(false, false, queued);
    }
    if (UIButton* button = buttonForge.Get()) {
        // With no slots, 0 would equal 0 and show the button, so that case is ruled out first.
        button->gameObject().SetActive(!listForgeSlotUICtrl.empty() &&
                                       listItemDataForge.size() == listForgeSlotUICtrl.size());
    }
}

void ForgeUIScreen::ButtonForgeCallback() {
    if (listItemDataForge.size() != 3) return;
    const ItemHandle forged =
        EquipManager::Instance().Forge({listItemDataForge[0], listItemDataForge[1], listItemDataForge[2]});
    // Zero means that nothing was forged: no result is shown, but the list is still rebuilt.
    if (forged != 0) {
        if (ForgeSuccessUIScreen* success = PopupManager::Get<ForgeSuccessUIScreen>()) success->InitUI(forged);
    }
    UpdateUI();
}
