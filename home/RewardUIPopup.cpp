/*
 * Shows a list of goods as pooled cards and hands control back to the caller on closing. Create
 * builds the window once with a hidden card template; InitUI opens it, spawns a card per line and
 * schedules the fade-ins and the hint. Close returns the cards to the pool, closes the window and
 * then runs the stored action. listRewardUICtrl links the two: it holds the cards that Close has
 * to give back.
 */
#include "home/RewardUIPopup.h"

#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "home/RewardUICtrl.h"

RewardUIPopup& RewardUIPopup::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("RewardUIPopup", layer, Placement::Fill());
    // The object stays off while it is put together and is switched on at the end, so Awake finds
    // the references already set.
    screen.gameObject().SetActive(false);
    // Nothing here takes a tap: every tap reaches the shared blocker behind, which closes the popup.
    engine::RectTransform& content = UIFactory::Rect("Popup", screen, Placement::Fill());
    content.gameObject().SetActive(false);
    engine::Image& band =
        UIFactory::Panel("Band", content, Placement::Centre({0, 60}, {720, 420}), {0.10f, 0.13f, 0.24f, 0.92f});
    band.raycastTarget = false;
    UIText& title = UIFactory::Label<UIText>("Title", band.transform(), "", 48, UIStyle::gold,
                                             engine::TextAnchor::MiddleCenter, Placement::TopBand(50, 80, 40));
    title.fontStyle = engine::FontStyle::Bold;
    title.key = "title_reward"_key;
    UIFactory::FitToBox(title);
    engine::RectTransform& cards =
        UIFactory::Rect("Rewards", band.transform(), Placement{{0, 0}, {1, 1}, {0, -30}, {-40, -120}});
    auto& grid = cards.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {RewardUICtrl::size, RewardUICtrl::size};
    grid.spacing = {24, 24};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 128 + 3 * 24 = 584 units of the 680 wide area, and two rows take 280
    // of its 300 height.
    grid.constraintCount = 4;
    grid.childAlignment = engine::TextAnchor::MiddleCenter;
    UIText& hint = UIFactory::Label<UIText>("TapToClose", content, "", 30, UIStyle::textSoft,
                                            engine::TextAnchor::MiddleCenter, Placement::Centre({0, -220}, {600, 50}));
    hint.key = "label_tap_to_close"_key;
    UIFactory::FitToBox(hint);
    // The template sits in a switched-off holder outside the window's content, so it stays hidden
    // when the popup opens.
    engine::RectTransform& templates = UIFactory::Rect("Templates", screen, Placement::Centre({0, 0}, {0, 0}));
    templates.gameObject().SetActive(false);

    RewardUIPopup& popup = screen.gameObject().AddComponent<RewardUIPopup>();
    popup.popup = &content.gameObject();
    popup.tapToClose = &hint.gameObject();
    popup.rewardContent = &cards;
    popup.rewardUICtrl = &RewardUICtrl::Create(templates);
    screen.gameObject().SetActive(true);
    return popup;
}

void RewardUIPopup::Awake() {
    // Set ahead of the base Awake, so the base class finds the value in place.
    blockOnEnable = true;
    PopupBehaviour::Awake();
    listRewardUICtrl.clear();
}

void RewardUIPopup::InitUI(const std::vector<RewardData>& listRewardData, std::function<void()> close) {
    Open();
    // A second call while open hides the hint again until its own cards have had their turn.
    if (engine::GameObject* hint = tapToClose.Get()) hint->SetActive(false);
    float delay = firstDelay;
    RewardUICtrl* original = rewardUICtrl.Get();
    engine::RectTransform* content = rewardContent.Get();
    // Counts from 1 because i is also the factor of the growing gap; the list index is therefore i
    // - 1.
    for (std::size_t i = 1; original && content && i <= listRewardData.size(); ++i) {
        engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
        // A pooled copy can come back with another scale, position or sibling place. Going last
        // keeps the grid in list order.
        copy.transform().SetLocalScale({1, 1, 1});
        copy.transform().SetLocalPosition({0, 0, 0});
        copy.transform().SetAsLastSibling();
        RewardUICtrl* card = copy.GetComponent<RewardUICtrl>();
        if (!card) continue;
        card->InitUI(listRewardData[i - 1], true);
        delay += static_cast<float>(i) * delayStep;
        card->PlayFadeInAnim(delay);
        listRewardUICtrl.emplace_back(card);
    }
    // An empty action leaves one stored by an earlier call in place.
    if (close) onClose = std::move(close);
    (void)MonoUtil::Schedule(*this, delay, [this] {
        // The popup may have been closed during the wait. The hint comes with the start of the
        // last fade-in: after 0.5 s for three lines, 0.2 s for none.
        if (engine::GameObject* hint = tapToClose.Get(); hint && IsOpen()) hint->SetActive(true);
    });
}

void RewardUIPopup::Close() {
    for (const auto& ref : listRewardUICtrl) {
        // An inactive card is taken as already returned and is not despawned a second time.
        if (RewardUICtrl* card = ref.Get(); card && card->gameObject().activeSelf()) {
            ObjectPool::Despawn(card->gameObject());
        }
    }
    listRewardUICtrl.clear();
    PopupBehaviour::Close();
    // The action is moved out and the member cleared before the call, so the action can open this
    // popup again and store a new one without losing it.
    const auto closed = std::move(onClose);
    onClose = nullptr;
    if (closed) closed();
}
