/*
 * Shows the chapter milestones as a scrolling row, with the goods of the current one below and a
 * button to claim them. The saved count of claimed milestones drives everything: it is also the
 * index of the next milestone, so milestones are claimed strictly in table order. Open builds the
 * cards once, then CalculatePageWidth places and marks them and UpdateUI fills the goods and the
 * button. A claim pays the goods, raises the count and runs those last two steps again.
 */
#include "home/RewardChapterUIScreen.h"

#include "core/ConfigAccount.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameMaster.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/RewardData.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "home/RewardChapterUICtrl.h"
#include "home/RewardUICtrl.h"
#include "home/RewardUIPopup.h"
#include "progression/ProgressionUI.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "run/ui/BattleUIScreen.h"

#include <algorithm>
#include <vector>

namespace {

// Null when the config has no such table; MilestoneCount turns that into 0, and the callers treat
// it like an empty table.
const Config::ChapterReward* Milestones() { return GameConfig::Get<Config::ChapterReward>(); }

int MilestoneCount() {
    const auto* table = Milestones();
    return table ? static_cast<int>(table->listData.size()) : 0;
}

// Without battle data nothing counts as claimed, so the first milestone is the current one.
int Claimed() {
    const Data::Battle* battle = GameData::Load<Data::Battle>();
    return battle ? battle->rewardClaim : 0;
}

}  // namespace

RewardChapterUIScreen& RewardChapterUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("RewardChapterUIScreen", layer, Placement::Fill());
    // The screen stays off while it is built and is switched on at the end, when the component's
    // references are filled. The inner content stays off, which is the closed state.
    screen.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Popup", screen, Placement::Fill());
    content.gameObject().SetActive(false);
    UIFactory::Panel("Band", content, Placement::Centre({0, 40}, {720, 900}), {0.08f, 0.10f, 0.19f, 0.97f})
        .raycastTarget = true;
    UIText& title = ProgressionUI::Caption("Title", content, "title_chapter_rewards"_key, 44,
                                           Placement::Centre({0, 420}, {640, 80}), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;

    // the milestones side by side, across the whole width of the screen
    engine::RectTransform& view =
        UIFactory::Rect("ChapterScrollRect", content, {{0, 0.5f}, {1, 0.5f}, {0, 220}, {0, 260}});
    view.gameObject().AddComponent<engine::RectMask2D>();
    UIFactory::Panel("Touch", view, Placement::Fill(), {0, 0, 0, 0});
    // Anchored to the left edge over the full height of the view, with the pivot at the left
    // middle. An x of 0 therefore puts the first card at the left edge, which the scroll position
    // in CalculatePageWidth relies on.
    engine::RectTransform& cards = UIFactory::Rect("Content", view, {{0, 0}, {0, 1}, {0, 0}, {0, 0}});
    cards.SetPivot({0, 0.5f});
    auto& row = cards.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The row must not set the widths itself: CalculatePageWidth gives each card half the screen.
    row.childControlWidth = false;
    row.childForceExpandWidth = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.content = &cards;
    scroll.vertical = false;

    UIText& description = ProgressionUI::Caption("LabelDescription", content, "label_chapter_reward_des"_key, 32,
                                                 Placement::Centre({0, 40}, {640, 60}));
    engine::RectTransform& goods = UIFactory::Rect("RewardContent", content, Placement::Centre({0, -120}, {640, 160}));
    auto& goodsRow = goods.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    goodsRow.childControlWidth = false;
    goodsRow.childForceExpandWidth = false;
    goodsRow.spacing = 20;
    goodsRow.childAlignment = engine::TextAnchor::MiddleCenter;
    UIButton& back = UIFactory::CaptionButton("ButtonBack", content, Placement::Centre({-170, -320}, {260, 96}),
                                              UIStyle::cancel, "label_back"_key, 34);
    UIButton& claim = UIFactory::CaptionButton("ButtonClaim", content, Placement::Centre({170, -320}, {260, 96}),
                                               UIStyle::confirm, "label_claim"_key, 34);
    engine::Transform& templates = ProgressionUI::TemplateHolder(screen);

    RewardChapterUIScreen& rewards = screen.gameObject().AddComponent<RewardChapterUIScreen>();
    rewards.popup = &content.gameObject();
    rewards.buttonBack = &back;
    rewards.buttonClaim = &claim;
    rewards.rewardContent = &goods;
    rewards.chapterScrollRect = &scroll;
    rewards.labelDescription = &description;
    rewards.rewardUICtrl = &RewardUICtrl::Create(templates);
    rewards.rewardChapterUICtrl = &RewardChapterUICtrl::Create(templates);
    screen.gameObject().SetActive(true);
    return rewards;
}

void RewardChapterUIScreen::Awake() {
    blockOnEnable = true;
    PopupBehaviour::Awake();
}

// The index of the milestone to show, or -1 without milestones. With five in the table, 2 claimed
// gives index 2, while 5 claimed gives 4, so the last one stays on show when all are claimed.
int RewardChapterUIScreen::ShownMilestone() {
    const int count = MilestoneCount();
    return count == 0 ? -1 : std::clamp(Claimed(), 0, count - 1);
}

void RewardChapterUIScreen::InitUI() {
    // Runs on each Open but works once; a second pass would add the cards again and give both
    // buttons a second listener.
    if (initialized_) return;
    initialized_ = true;
    battleUIScreen = scene().FindObjectOfType<BattleUIScreen>(true);
    listRewardChapterUICtrl.clear();
    if (const auto* table = Milestones()) {
        for (const Config::ChapterRewardBase& row : table->listData) {
            // The cards are added in table order, so a card's place in the list is its milestone
            // index, which CalculatePageWidth compares with the claimed count.
            if (RewardChapterUICtrl* card = CreateRewardChapterUICtrl()) {
                card->InitUI(row.chapter);
                listRewardChapterUICtrl.emplace_back(card);
            }
        }
    }
    if (UIButton* button = buttonBack.Get())
        button->AddListener(UIButton::Callback(this, &RewardChapterUIScreen::Close));
    if (UIButton* button = buttonClaim.Get()) {
        button->AddListener(UIButton::Callback(this, &RewardChapterUIScreen::ButtonClaimCallback));
    }
}

// Copies the template into the scrolled row as its last card, or gives null when the template or
// the row is missing. These copies are not pooled, since they are made once and kept.
RewardChapterUICtrl* RewardChapterUIScreen::CreateRewardChapterUICtrl() {
    const RewardChapterUICtrl* original = rewardChapterUICtrl.Get();
    const engine::ScrollRect* scroll = chapterScrollRect.Get();
    engine::RectTransform* cards = scroll ? scroll->content.Get() : nullptr;
    if (!original || !cards) return nullptr;
    engine::GameObject& copy = gameObject().scene().Instantiate(original->gameObject(), cards);
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetAsLastSibling();
    return copy.GetComponent<RewardChapterUICtrl>();
}

// Like the chapter card's copy, but taken from the object pool, because the goods are replaced on
// each UpdateUI.
RewardUICtrl* RewardChapterUIScreen::CreateRewardUICtrl() {
    const RewardUICtrl* original = rewardUICtrl.Get();
    engine::RectTransform* goods = rewardContent.Get();
    if (!original || !goods) return nullptr;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), goods);
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetAsLastSibling();
    return copy.GetComponent<RewardUICtrl>();
}

void RewardChapterUIScreen::Open() {
    // Comes first, because the next steps work on the cards it makes.
    InitUI();
    PopupBehaviour::Open();
    CalculatePageWidth();
    UpdateUI();
}

void RewardChapterUIScreen::CalculatePageWidth() {
    const int k = ShownMilestone();
    if (k < 0) return;
    const engine::RectTransform* own = engine::RectTransform::Of(*this);
    // Each card takes half the screen's width, so the current one stands in the middle with half a
    // card visible on either side of its neighbours' inner edges; 360 stands in when there is no
    // rect.
    const float w = own ? own->rect().width / 2 : 360;
    for (const auto& ref : listRewardChapterUICtrl) {
        if (auto* card = ref ? engine::RectTransform::Of(*ref) : nullptr) card->SetSizeDelta({w, card->sizeDelta().y});
    }
    if (engine::ScrollRect* scroll = chapterScrollRect.Get(); scroll && scroll->content) {
        scroll->content->SetSizeDelta({w * static_cast<float>(listRewardChapterUICtrl.size()), 0});
        // Centres card k. On a screen 720 wide w is 360, so for k = 2 the x is 180 - 720 = -540;
        // the card's middle lies at 2.5 * 360 = 900 in the row and lands at 360, the middle of the
        // screen.
        scroll->content->SetAnchoredPosition({w * 0.5f - w * static_cast<float>(k), 0});
    }
    const int claimed = Claimed();
    const bool claimable = GameMaster::CanClaimChapterReward();
    for (std::size_t i = 0; i < listRewardChapterUICtrl.size(); ++i) {
        RewardChapterUICtrl* card = listRewardChapterUICtrl[i].Get();
        if (!card) continue;
        const int index = static_cast<int>(i);
        // With 2 claimed, cards 0 and 1 are unlocked, card 2 is enlarged and unlocked only if it
        // can be claimed now, and the later ones are locked. When all are claimed no index equals
        // the count, so no card is locked or enlarged.
        card->Active(index > claimed || (index == claimed && !claimable), index == claimed);
    }
}

void RewardChapterUIScreen::ClearListRewardUICtrl() {
    for (const auto& ref : listRewardUICtrl) {
        // A card that is gone or already inactive is not handed back to the pool; the list is
        // emptied either way.
        if (RewardUICtrl* card = ref.Get(); card && card->gameObject().activeSelf())
            ObjectPool::Despawn(card->gameObject());
    }
    listRewardUICtrl.clear();
}

void RewardChapterUIScreen::UpdateReward(GoodsType goodsType, int quantify) {
    if (RewardUICtrl* card = CreateRewardUICtrl()) {
        card->InitUI({goodsType, 0, quantify}, true);
        listRewardUICtrl.emplace_back(card);
    }
}

void RewardChapterUIScreen::UpdateUI() {
    // The goods shown before go back to the pool first, or a refresh after a claim would add the
    // new ones beside them.
    ClearListRewardUICtrl();
    const int k = ShownMilestone();
    UIButton* claim = buttonClaim.Get();
    if (k < 0) {
        // no milestone in the table: nothing to show or claim
        if (claim) claim->gameObject().SetActive(false);
        if (UIText* label = labelDescription.Get()) label->gameObject().SetActive(false);
        return;
    }
    // An index of 0 or more means that the table exists and has this row, so neither needs another
    // test.
    const Config::ChapterRewardBase& row = Milestones()->listData[static_cast<std::size_t>(k)];
    // The order here is the order on screen, since each new card goes to the end of the row.
    // Amounts of 0 get no card.
    const std::pair<GoodsType, int> goods[] = {{GoodsType::Energy, row.energy},
                                               {GoodsType::Gem, row.gem},
                                               {GoodsType::SilverKey, row.silverKey},
                                               {GoodsType::GoldenKey, row.goldenKey}};
    for (const auto& [type, amount] : goods) {
        if (amount > 0) UpdateReward(type, amount);
    }
    // The chapter number is the argument for the caption's text.
    if (UIText* label = labelDescription.Get()) label->Text(std::vector<FormatArg>{FormatArg(row.chapter)});
    if (claim) claim->gameObject().SetActive(GameMaster::CanClaimChapterReward());
}

void RewardChapterUIScreen::ButtonClaimCallback() {
    // tested here too: a second tap in the same frame, or a claim from code, pays nothing twice
    if (!GameMaster::CanClaimChapterReward()) return;
    Data::Battle* battle = GameData::Load<Data::Battle>();
    // Indexed by the claimed count itself, not the clamped index of ShownMilestone, so it depends
    // on the check above. The row is taken before the count goes up.
    const Config::ChapterRewardBase row = Milestones()->listData[static_cast<std::size_t>(battle->rewardClaim)];
    std::vector<RewardData> received;
    {
        // the goods and the claimed count in one write: a crash keeps both or neither
        SaveScope claim;
        UserManager& wallet = UserManager::Instance();
        // A good is listed for the popup only when its amount is above 0 and the wallet call
        // reports success.
        if (row.energy > 0 && wallet.EnergyData(row.energy)) received.push_back({GoodsType::Energy, 0, row.energy});
        if (row.gem > 0 && wallet.GemData(row.gem)) {
            // Gems take a second wallet call with the same amount; energy and keys need just the
            // one.
            wallet.GemModifier(row.gem);
            received.push_back({GoodsType::Gem, 0, row.gem});
        }
        if (row.silverKey > 0 && wallet.SilverKeyData(row.silverKey)) {
            received.push_back({GoodsType::SilverKey, 0, row.silverKey});
        }
        if (row.goldenKey > 0 && wallet.GoldenKeyData(row.goldenKey)) {
            received.push_back({GoodsType::GoldenKey, 0, row.goldenKey});
        }
        // Raised inside the scope with the goods. From here on the next milestone is the current
        // one, so a claim at count 2 leaves 3.
        battle->rewardClaim += 1;
        (void)SaveScope::Save<Data::Battle>();
    }
    // Shown after the scope has ended, with the goods that were really received.
    if (RewardUIPopup* popup = PopupManager::Get<RewardUIPopup>()) popup->InitUI(received, nullptr);
    // The count has changed, so the row scrolls to the next milestone and moves its marks before
    // the goods and the claim button are refreshed.
    CalculatePageWidth();
    UpdateUI();
    // the battle page's gift box stops bouncing once nothing more can be claimed
    if (BattleUIScreen* page = battleUIScreen.Get()) page->UpdateGiftBoxState();
}
