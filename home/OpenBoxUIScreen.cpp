/*
 * Plays the opening of a chest and then offers back and rebuy. InitUI resets the screen, stores
 * the items and starts the per-frame MoveCards; the chest's callback leads to StartOpenChest,
 * whose coroutine releases the cards one by one into listSequence. MoveCards flies them to their
 * places and counts arrivals, and when currentCount reaches targetCount the chest shrinks and
 * onEnded brings up the result. StopSequence halts all of this at any stage, and both InitUI and
 * Close depend on it before they clear the cards.
 */
#include "home/OpenBoxUIScreen.h"

#include "core/ConfigEquipment.h"
#include "core/ConfigShop.h"
#include "core/GameConfig.h"
#include "core/GameHooks.h"
#include "core/GameResource.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/Time.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "home/AnimatedChestUICtrl.h"
#include "home/RewardUICtrl.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/ItemQuality.h"
#include "progression/ProgressionUI.h"
#include "progression/UserManager.h"

#include <algorithm>

namespace {

constexpr float placeStep = 140;  // between two grid places, canvas units
const engine::Vector3 singleScale{1.5f, 1.5f, 1};
const engine::Vector3 chestEndScale{0.75f, 0.75f, 1};
constexpr float chestShrinkSeconds = 0.25f;

// Saves the square root, so callers must compare it with squared lengths, and a ratio of two
// results is the square of the ratio of the distances.
float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

void SetCurrencyBar(bool shown) {
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) shown ? bar->Open() : bar->Close();
}

UIText& Caption(const std::string& name, engine::Transform& parent, int fontSize, const Placement& placement,
                engine::Color color = UIStyle::text) {
    return ProgressionUI::Caption(name, parent, "", fontSize, placement, color);
}

}  // namespace

OpenBoxUIScreen& OpenBoxUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& root = UIFactory::Rect("OpenBoxUIScreen", layer, Placement::Fill());
    // Kept inactive while the parts are built, so that Awake, which reads the references assigned
    // below, runs with them in place.
    root.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Content", root, Placement::Fill());
    content.gameObject().SetActive(false);
    UIFactory::Panel("Backdrop", content, Placement::Fill(), {0.02f, 0.03f, 0.08f, 0.9f});

    // the chest, and where the cards come out of it
    engine::RectTransform& chestParent = UIFactory::Rect("Chest", content, Placement::Centre({0, 300}, {300, 300}));
    AnimatedChestUICtrl& chest = AnimatedChestUICtrl::Create(chestParent);
    engine::RectTransform& start = UIFactory::Rect("StartPoint", content, Placement::Centre({0, 380}, {10, 10}));

    // the places: one large, or a grid built as the items need it
    engine::RectTransform& combo = UIFactory::Rect("ComboReward", content, Placement::Centre({0, 40}, {10, 10}));
    engine::RectTransform& single = UIFactory::Rect("SingleReward", content, Placement::Centre({0, 0}, {10, 10}));
    // The cards hang here and not under their places, which is why the flight works with world
    // positions throughout.
    engine::RectTransform& cards = UIFactory::Rect("Rewards", content, Placement::Fill());
    engine::RectTransform& singleLayout = UIFactory::Rect("LayoutSingleChest", content, Placement::Fill());
    UIText& name = Caption("Name", singleLayout, 40, Placement::Centre({0, -170}, {600, 60}), UIStyle::text);
    name.fontStyle = engine::FontStyle::Bold;
    UIText& quality = Caption("Quality", singleLayout, 30, Placement::Centre({0, -225}, {400, 44}));

    // back and rebuy
    UIButton& back = UIFactory::CaptionButton("ButtonBack", content, Placement::Centre({-170, -480}, {280, 110}),
                                              UIStyle::cancel, "label_back"_key, 36);
    UIButton& rebuy =
        UIFactory::Button("ButtonRebuy", content, Placement::Centre({170, -480}, {280, 110}), UIStyle::confirm);
    Caption("Caption", rebuy.transform(), 26, {{0, 0.5f}, {1, 1}, {0, 0}, {-16, 0}}).Text("chest_open_again"_key);
    // The price layout and the key layout fill the same lower half of the button;
    // UpdateRebuyButton shows one of them at a time.
    engine::RectTransform& base = UIFactory::Rect("LayoutBase", rebuy.transform(), {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}});
    UIFactory::GemIcon(base, Placement::Centre({-44, 4}, {36, 36}));
    engine::Text& price = UIFactory::Label("Price", base, "", 32, UIStyle::text, engine::TextAnchor::MiddleLeft,
                                           Placement::Centre({40, 4}, {110, 44}));
    price.fontStyle = engine::FontStyle::Bold;
    engine::RectTransform& keyLayout =
        UIFactory::Rect("LayoutKey", rebuy.transform(), {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}});
    engine::Image& keyIcon =
        UIFactory::Panel("IconKey", keyLayout, Placement::Centre({-44, 4}, {48, 48}), {1, 1, 1, 1});
    keyIcon.preserveAspect = true;
    engine::Text& keys = UIFactory::Label("Keys", keyLayout, "", 32, UIStyle::text, engine::TextAnchor::MiddleLeft,
                                          Placement::Centre({40, 4}, {110, 44}));
    keys.fontStyle = engine::FontStyle::Bold;
    engine::Image& discountPanel = UIFactory::Panel("PanelDiscount", rebuy.transform(),
                                                    Placement::TopRight({-10, 6}, {90, 44}), UIStyle::close, 14);
    engine::Text& discount = UIFactory::Label("Discount", discountPanel.transform(), "", 26);
    discount.fontStyle = engine::FontStyle::Bold;

    // The model for the flying cards: SpawnItem has the pool copy it and never moves the model
    // itself.
    RewardUICtrl& card = RewardUICtrl::Create(ProgressionUI::TemplateHolder(content));

    OpenBoxUIScreen& screen = root.gameObject().AddComponent<OpenBoxUIScreen>();
    screen.popup = &content.gameObject();
    screen.chestUI = &chest;
    screen.startPoint = &start;
    screen.comboRewardParent = &combo;
    screen.singleRewardParent = &single;
    screen.rewardContent = &cards;
    screen.layoutSingleChest = &singleLayout.gameObject();
    screen.labelName = &name;
    screen.labelQuality = &quality;
    screen.buttonBack = &back;
    screen.buttonRebuy = &rebuy;
    screen.layoutBase = &base.gameObject();
    screen.labelPrice = &price;
    screen.layoutKey = &keyLayout.gameObject();
    screen.iconKey = &keyIcon;
    screen.labelKey = &keys;
    screen.panelDiscount = &discountPanel.gameObject();
    screen.labelDiscount = &discount;
    screen.rewardTemplate = &card;
    root.gameObject().SetActive(true);
    return screen;
}

void OpenBoxUIScreen::Awake() {
    PopupBehaviour::Awake();
    blockOnEnable = true;
    if (UIButton* back = buttonBack.Get()) back->AddListener(UIButton::Callback(this, &OpenBoxUIScreen::Close));
    if (UIButton* rebuy = buttonRebuy.Get()) {
        rebuy->AddListener(UIButton::Callback([self = engine::Ref<OpenBoxUIScreen>(this)] {
            OpenBoxUIScreen* screen = self.Get();
            // The action is copied before it runs because it may open or close this screen again,
            // and both replace onRebuy, which would otherwise destroy the function while it is
            // executing.
            if (const Action again = screen ? screen->onRebuy : nullptr) again();
        }));
    }
    // Takes over places that already exist under the parent. Create leaves that parent empty, so
    // EnsurePlaces builds them on demand.
    listTargetPos.clear();
    if (engine::RectTransform* places = comboRewardParent.Get()) {
        for (int i = 0; i < places->childCount(); ++i) listTargetPos.emplace_back(places->GetChild(i));
    }
    if (AnimatedChestUICtrl* chest = chestUI.Get()) {
        // The chest decides when the cards start; the Ref turns its signal into nothing if the
        // screen is gone.
        chest->Init([self = engine::Ref<OpenBoxUIScreen>(this)] {
            if (OpenBoxUIScreen* screen = self.Get()) screen->StartOpenChest();
        });
    }
}

// ---- the sequence ----

void OpenBoxUIScreen::InitUI(std::vector<Data::ItemBase> items, int type, Action rebuy, Action close) {
    // An earlier opening may still be running. It has to stop before the counters and the list
    // change, or its coroutine and frame callback would go on adding and counting cards for the
    // new items.
    StopSequence();
    currentCount = 0;
    onRebuy = std::move(rebuy);
    onClose = std::move(close);
    listItemData = std::move(items);
    targetCount = static_cast<int>(listItemData.size());
    ClearCards();
    // What belongs to the result stays hidden until ShowResult and OnEnded bring it back. A
    // missing part gives a null entry, which the loop skips.
    for (const auto& hidden : {layoutSingleChest.Get(), buttonBack.Get() ? &buttonBack->gameObject() : nullptr,
                               buttonRebuy.Get() ? &buttonRebuy->gameObject() : nullptr,
                               labelName.Get() ? &labelName->gameObject() : nullptr,
                               labelQuality.Get() ? &labelQuality->gameObject() : nullptr}) {
        if (hidden) hidden->SetActive(false);
    }
    SetCurrencyBar(false);
    PopupBehaviour::Open();
    if (AnimatedChestUICtrl* chest = chestUI.Get()) chest->Open(type);
    if (targetCount > 1) {
        onEnded = [this] { OnEndedPack(); };
    } else if (targetCount == 1) {
        // The item is copied into the action, so the ending does not depend on listItemData
        // staying unchanged.
        onEnded = [this, item = listItemData.front()] { OnEnded(item); };
    } else {
        // nothing to show: straight to the back button
        OnEndedPack();
        // Returning here leaves playing_ false and MoveCards unregistered, so a later signal from
        // the chest spawns nothing.
        return;
    }
    EnsurePlaces(targetCount);
    playing_ = true;
    internalClose = true;  // no tap outside ends it while cards fly
    // Registered before any card exists. With an empty list the callback just idles, since
    // currentCount is still below targetCount.
    GameUpdate::AddUpdate(GameUpdate::FrameCallback(this, &OpenBoxUIScreen::MoveCards));
}

void OpenBoxUIScreen::StartOpenChest() {
    // Signals from the chest count only during an opening, and a second one is ignored while the
    // spawner is still at work.
    if (!playing_ || spawner_) return;
    (void)GameHooks::PlaySound("sfx_30");  // the chest bursts open
    spawner_ = StartCoroutine(SpawnItem());
}

engine::Coroutine OpenBoxUIScreen::SpawnItem() {
    // A copy of its own, because the coroutine lives across many frames and must not depend on the
    // member list in between.
    const std::vector<Data::ItemBase> items = listItemData;
    // card i comes out i steps after the first, counted from the first (waits do not add up their frame ends)
    const float first = engine::Time::time();
    std::size_t i = 0;
    // Reads i by reference, so the one condition serves each card: card 3 is due three intervals
    // after the first. The small tolerance keeps float rounding from costing an extra frame.
    auto due = [&i, first] { return engine::Time::time() - first >= static_cast<float>(i) * spawnInterval - 1e-4f; };
    for (; i < items.size(); ++i) {
        if (i > 0) co_await engine::WaitUntil{due};
        RewardUICtrl* original = rewardTemplate.Get();
        engine::Transform* start = startPoint.Get();
        engine::Transform* cards = rewardContent.Get();
        if (!original || !start || !cards) break;
        engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), cards);
        // Position and scale are set afresh, since a pooled copy can still carry those from the
        // end of its last flight.
        copy.transform().SetPosition(start->position());
        copy.transform().SetLocalScale({1, 1, 1});
        copy.transform().SetAsLastSibling();
        RewardUICtrl* card = copy.GetComponent<RewardUICtrl>();
        if (card) {
            card->InitUI(RewardData{GoodsType::Equip, items[i].id, 0}, true);
            // The effect stays off during the flight; MoveCards switches it on at arrival.
            card->EffectEnable(false);
        }
        Sequence sequence;
        sequence.target = &copy.transform();
        // A lone item goes to the single place and grows to one and a half times its size; cards
        // in a grid keep the default scale of Sequence.
        if (items.size() < 2) {
            engine::Transform* single = singleRewardParent.Get();
            sequence.position = single ? single->position() : start->position();
            sequence.scale = singleScale;
        } else {
            engine::Transform* place = i < listTargetPos.size() ? listTargetPos[i].Get() : nullptr;
            // Without a place the target is the start point itself, so the card counts as arrived
            // on its next move and the ending is not held up.
            sequence.position = place ? place->position() : start->position();
        }
        listSequence.push_back(sequence);
    }
    spawner_ = {};
}

void OpenBoxUIScreen::MoveCards(float dt) {
    const engine::Transform* start = startPoint.Get();
    if (!start) return;
    const engine::Vector3 from = start->position();
    // Used twice below: as the share of the remaining way covered this frame, and as the distance
    // at which a card snaps into place.
    const float step = dt * moveRate;
    for (Sequence& sequence : listSequence) {
        engine::Transform* card = sequence.target.Get();
        if (sequence.arrived || !card) continue;
        // the share of the way travelled scales the card up (a place on the start point: all of it)
        const float whole = SquaredDistance(from, sequence.position);
        // Built from squared distances, so the scale lags behind the movement: halfway along, t is
        // 0.25. In a card's first frame it is still on the start point and t is 0.
        const float t = whole > 0 ? std::clamp(SquaredDistance(card->position(), from) / whole, 0.0f, 1.0f) : 1.0f;
        // Covers a share of what is left, so the card slows as it nears its place: with a step of
        // 0.1, 100 units left become 90, then 81. The cap at 1 keeps a long frame from
        // overshooting.
        card->SetPosition(card->position() + (sequence.position - card->position()) * std::min(1.0f, step));
        card->SetLocalScale(card->localScale() + (sequence.scale - card->localScale()) * t);
        // The approach above only gets ever closer, so the card is snapped to its exact place and
        // scale once within one step. The arrived flag then keeps it from being counted twice.
        if (SquaredDistance(card->position(), sequence.position) <= step * step) {
            card->SetPosition(sequence.position);
            card->SetLocalScale(sequence.scale);
            if (auto* reward = card->gameObject().GetComponent<RewardUICtrl>()) reward->EffectEnable(true);
            sequence.arrived = true;
            ++currentCount;
            (void)GameHooks::PlaySound("sfx_31");
        }
    }
    // Compared with the number of items, not with the cards released so far; otherwise the first
    // arrival could end the sequence while others are still to come.
    if (currentCount < targetCount) return;
    // Removed before the shrink begins, so the next frame cannot start the shrink and the ending a
    // second time.
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &OpenBoxUIScreen::MoveCards));
    if (AnimatedChestUICtrl* chest = chestUI.Get()) {
        chest->ScalingTo(chestEndScale, chestShrinkSeconds, [self = engine::Ref<OpenBoxUIScreen>(this)] {
            OpenBoxUIScreen* screen = self.Get();
            // Runs from a copy, as the ending may change the member. After Close onEnded is empty,
            // and nothing happens.
            if (const Action ended = screen ? screen->onEnded : nullptr) ended();
        });
    }
}

void OpenBoxUIScreen::EnsurePlaces(int count) {
    engine::RectTransform* places = comboRewardParent.Get();
    if (!places) return;
    // Only adds what is missing; places from a bigger opening stay for later ones.
    while (static_cast<int>(listTargetPos.size()) < count) {
        const int i = static_cast<int>(listTargetPos.size());
        const int row = i / placesPerRow;
        const int column = i % placesPerRow;
        // Centres a full row on the parent. With four places per row the columns would stand at
        // -210, -70, 70 and 210. A last row that is not full starts at the left like the others.
        const float x = (static_cast<float>(column) - (placesPerRow - 1) / 2.0f) * placeStep;
        engine::RectTransform& place =
            UIFactory::Rect("Place" + std::to_string(i), *places, Placement::Centre({x, -row * placeStep}, {10, 10}));
        listTargetPos.emplace_back(&place);
    }
}

// ---- endings ----

void OpenBoxUIScreen::ShowResult() {
    // Common to all endings: the opening is over, and taps outside the screen are no longer held
    // off.
    playing_ = false;
    internalClose = false;
    if (UIButton* back = buttonBack.Get()) back->gameObject().SetActive(true);
    if (UIButton* rebuy = buttonRebuy.Get()) rebuy->gameObject().SetActive(true);
    // Has to follow the line that shows the rebuy button: the price layout is its child and counts
    // as active in the hierarchy only once the button is. With keys on offer the bar stays hidden
    // until Close.
    if (const engine::GameObject* base = layoutBase.Get(); base && base->activeInHierarchy()) SetCurrencyBar(true);
}

void OpenBoxUIScreen::OnEnded(const Data::ItemBase& item) {
    if (engine::GameObject* layout = layoutSingleChest.Get()) layout->SetActive(true);
    if (UIText* label = labelName.Get()) label->gameObject().SetActive(true);
    if (UIText* label = labelQuality.Get()) label->gameObject().SetActive(true);
    // Comes before the config lookup, so an item without a config row still gets its back and
    // rebuy buttons.
    ShowResult();
    const auto* items = GameConfig::Get<Config::Item>();
    const Config::ItemBase* row = items ? items->GetData(item.id) : nullptr;
    if (!row) return;
    if (UIText* label = labelName.Get()) label->Text(row->name);
    if (UIText* label = labelQuality.Get()) {
        label->Text("label_" + std::string(ItemQualityKeyName(row->quality)));
        const auto* qualities = GameConfig::Get<Config::EquipQuality>();
        const Config::EquipQualityBase* quality = qualities ? qualities->GetData(row->quality) : nullptr;
        engine::Color colour{0, 0, 0, 0};  // an unreadable colour shows nothing
        // Also overrides whatever a failed parse may have left in the colour. Alpha 0 makes the
        // label invisible.
        if (!quality || !engine::ColorUtility::TryParseHtmlString(quality->htmlColor, colour)) colour = {0, 0, 0, 0};
        label->color = colour;
    }
}

// A pack has no single name or quality to show, so those labels stay hidden.
void OpenBoxUIScreen::OnEndedPack() { ShowResult(); }

// ---- the rebuy button ----

void OpenBoxUIScreen::UpdateRebuyButton(int keys, int price, int discount, const char* keySprite) {
    // One key is enough to switch the button from price to keys. The discount tag does not depend
    // on that choice.
    if (engine::GameObject* layout = layoutKey.Get()) layout->SetActive(keys > 0);
    if (engine::GameObject* layout = layoutBase.Get()) layout->SetActive(keys <= 0);
    if (engine::GameObject* panel = panelDiscount.Get()) panel->SetActive(discount != 0);
    if (engine::Text* label = labelDiscount.Get()) label->text = "-" + std::to_string(discount);
    if (keys <= 0) {
        // The discount is an amount, not a percentage: a price of 300 with a discount of 50 shows
        // "-50" and 250. A discount above the price shows 0.
        if (engine::Text* label = labelPrice.Get()) label->text = std::to_string(std::max(0, price - discount));
        return;
    }
    // Keys held against the one needed: two keys read "2/1".
    if (engine::Text* label = labelKey.Get()) label->text = std::to_string(keys) + "/1";
    if (engine::Image* icon = iconKey.Get()) icon->sprite = GameResource::GetSprite("CommonUI", keySprite);
}

void OpenBoxUIScreen::UpdateButtonBuyChestSilver(int discount) {
    const auto* table = GameConfig::Get<Config::ChestSilver>();
    // A missing table gives a price of 0, which shows only when the player has no silver key.
    const int price = table && table->data ? table->data->price : 0;
    UpdateRebuyButton(UserManager::Instance().SilverKeyData(), price, discount, "IconCurrencyUI_SilverKey");
}

void OpenBoxUIScreen::UpdateButtonBuyChestGolden(int discount) {
    const auto* table = GameConfig::Get<Config::ChestGolden>();
    const int price = table && table->data ? table->data->price : 0;
    // Worked out as for the silver chest, but from the golden table and the golden keys.
    UpdateRebuyButton(UserManager::Instance().GoldenKeyData(), price, discount, "IconCurrencyUI_GoldenKey");
}

void OpenBoxUIScreen::UpdateButtonBuyChestGoldenPack() {
    const auto* table = GameConfig::Get<Config::ChestGoldenPack>();
    // Passing zero keys forces the price layout, and the helper returns before it uses the sprite
    // name.
    UpdateRebuyButton(0, table && table->data ? table->data->price : 0, 0, "");
}

// ---- closing ----

void OpenBoxUIScreen::StopSequence() {
    // Also called when nothing is running, as on the first opening, so the handle is tested first
    // and cleared afterwards to let StartOpenChest begin anew.
    if (spawner_) StopCoroutine(spawner_);
    spawner_ = {};
    GameUpdate::RemoveUpdate(GameUpdate::FrameCallback(this, &OpenBoxUIScreen::MoveCards));
    // A shrink left running would call onEnded later, in the middle of the next opening.
    if (AnimatedChestUICtrl* chest = chestUI.Get()) chest->StopScaling();
    playing_ = false;
    internalClose = false;
}

void OpenBoxUIScreen::ClearCards() {
    for (const Sequence& sequence : listSequence) {
        // Copies that are gone or already inactive are passed over, so only cards still on show go
        // back to the pool.
        if (engine::Transform* card = sequence.target.Get(); card && card->gameObject().activeSelf()) {
            ObjectPool::Despawn(card->gameObject());
        }
    }
    // Drops the references as well, so MoveCards cannot steer a copy that the pool has since
    // handed out again.
    listSequence.clear();
}

void OpenBoxUIScreen::Close() {
    currentCount = 0;
    StopSequence();
    // The action is taken out and all three members are emptied before it is called, so it runs
    // from a local that outlives the change. The explicit null is needed because a moved-from
    // function is not promised to be empty.
    const Action closed = std::move(onClose);
    onRebuy = nullptr;
    onClose = nullptr;
    onEnded = nullptr;
    // Runs while the cards are still there and before the currency bar returns and the base class
    // closes the popup.
    if (closed) closed();
    SetCurrencyBar(true);
    ClearCards();
    PopupBehaviour::Close();
    // Comes last, when the screen is already closed. It is called from a copy and, unlike the
    // other actions, the member is not cleared here, so it is kept for later closings.
    if (const auto tutorial = onClosedTutorial) tutorial();
}
