/*
 * Builds the card for one calendar day and keeps its look in step with the saved record. Create
 * lays two full-size panels over the same space, one for the claimable day and one for every other
 * state, and stores references to the parts that change later. InitUI then binds the card to a day
 * and fills it with reward cards; it adds to the row without clearing it, so it is meant to run
 * once per card. UpdateUI holds no state of its own: it reads the saved counters afresh and can be
 * repeated after any change to them.
 */
#include "home/DailyRewardUICtrl.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "home/RewardUICtrl.h"
#include "progression/ProgressionUI.h"

DailyRewardUICtrl& DailyRewardUICtrl::Create(engine::Transform& parent, engine::Vector2 size) {
    engine::RectTransform& root = UIFactory::Rect("DailyRewardUICtrl", parent, Placement::Centre({0, 0}, size));
    // Both state icons sit at the same right-hand spot of this panel, so UpdateUI must never show
    // them together.
    engine::Image& normal = UIFactory::Panel("PanelNormal", root, Placement::Fill(), UIStyle::panel, 20);
    engine::Image& locked =
        ProgressionUI::Icon("IconLocked", normal.transform(), {{1, 0.5f}, {1, 0.5f}, {-80, 0}, {64, 64}});
    ProgressionUI::SetArt(locked, "CommonUI", "IconUI_Lock");
    engine::Image& checked =
        ProgressionUI::Icon("IconChecked", normal.transform(), {{1, 0.5f}, {1, 0.5f}, {-80, 0}, {72, 72}});
    ProgressionUI::SetArt(checked, "CommonUI", "IconUI_Check");

    engine::Image& claim = UIFactory::Panel("PanelClaim", root, Placement::Fill(), UIStyle::gold, 20);
    UIFactory::Panel("Face", claim.transform(), Placement::Fill(5), UIStyle::header, 16).raycastTarget = false;
    UIButton& button =
        UIFactory::CaptionButton("ButtonClaim", claim.transform(), {{1, 0.5f}, {1, 0.5f}, {-90, 0}, {150, 76}},
                                 UIStyle::confirm, "title_btn_claim"_key, 30);

    // The label and the reward row hang under the root, after both panels, so they stay visible
    // over whichever panel is active.
    UIText& label =
        ProgressionUI::Caption("LabelDay", root, "", 30, {{0, 0.5f}, {0, 0.5f}, {80, 0}, {130, 60}}, UIStyle::gold);
    label.key = "daily_reward_day"_key;
    label.fontStyle = engine::FontStyle::Bold;
    // The anchors stretch with the card and the size is relative to it: a 660 by 112 card leaves a
    // row of 300 by 102, clear of the day label and the button.
    engine::RectTransform& rewards = UIFactory::Rect("Rewards", root, {{0, 0}, {1, 1}, {-10, 0}, {-360, -10}});
    auto& row = rewards.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    // Counts each child at its scaled size. Without it, cards shrunk to rewardScale would be
    // spaced as if they were full size.
    row.childScaleWidth = row.childScaleHeight = true;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.spacing = 10;

    DailyRewardUICtrl& card = root.gameObject().AddComponent<DailyRewardUICtrl>();
    card.labelDay = &label;
    card.buttonClaim = &button;
    card.panelClaim = &claim.gameObject();
    card.panelNormal = &normal.gameObject();
    card.iconLocked = &locked.gameObject();
    card.iconChecked = &checked.gameObject();
    card.rewardContent = &rewards;
    return card;
}

std::vector<RewardData> DailyRewardUICtrl::RewardsOf(const Config::DailyRewardBase& row) {
    std::vector<RewardData> lines;
    // A column of zero or less gives no line: gem 50, energy 0 and goldenKey 1 make two cards, not
    // three.
    if (row.gem > 0) lines.push_back({GoodsType::Gem, 0, row.gem});
    if (row.energy > 0) lines.push_back({GoodsType::Energy, 0, row.energy});
    if (row.silverKey > 0) lines.push_back({GoodsType::SilverKey, 0, row.silverKey});
    if (row.goldenKey > 0) lines.push_back({GoodsType::GoldenKey, 0, row.goldenKey});
    if (row.idMaterial > 0) lines.push_back({GoodsType::Material, row.idMaterial, row.materialCount});
    // a quality without a random-item kind has no card (the data check refuses it; a claim pays nothing)
    const int qualities = static_cast<int>(GoodsType::RandEquip5) - static_cast<int>(GoodsType::RandEquip0) + 1;
    // Relies on the RandEquip kinds having consecutive values: quality 2 is RandEquip0 + 2, and -1
    // adds no line.
    if (row.itemQuality >= 0 && row.itemQuality < qualities) {
        lines.push_back({static_cast<GoodsType>(static_cast<int>(GoodsType::RandEquip0) + row.itemQuality), 0, 1});
    }
    return lines;
}

void DailyRewardUICtrl::InitUI(int dayNumber, std::function<void()> callback) {
    // Stored first, because the label and the closing UpdateUI both read it.
    day = dayNumber;
    if (UIText* label = labelDay.Get()) label->Text(std::vector<FormatArg>{day});
    const auto* table = GameConfig::Get<Config::DailyReward>();
    if (const Config::DailyRewardBase* row = table ? table->GetData(day) : nullptr) {
        for (const RewardData& line : RewardsOf(*row)) CreateRewardUICtrl().InitUI(line, false);
    }
    if (UIButton* button = buttonClaim.Get()) {
        // Clearing first keeps a single listener, so one tap runs the callback once; an empty
        // callback leaves the button without any.
        button->RemoveAllListeners();
        if (callback) button->AddListener(UIButton::Callback(std::move(callback)));
    }
    UpdateUI();
}

RewardUICtrl& DailyRewardUICtrl::CreateRewardUICtrl() {
    engine::RectTransform* content = rewardContent.Get();
    RewardUICtrl& card = RewardUICtrl::Create(content ? static_cast<engine::Transform&>(*content) : transform());
    card.transform().SetLocalPosition({0, 0, 0});
    card.transform().SetLocalScale({rewardScale, rewardScale, 1});
    listRewardUICtrl.emplace_back(&card);
    return card;
}

void DailyRewardUICtrl::UpdateUI() {
    const Data::DailyReward* data = GameData::Load<Data::DailyReward>();
    // A missing record counts as nothing reached and nothing claimed, which shows day 1 as locked.
    const int login = data ? data->login : 0;
    const int claim = data ? data->claim : 0;
    // With login 3 and claim 1, day 1 is checked, day 2 is claimable and day 3 stays locked
    // although it is reached, since claim would have to be 2.
    const bool claimable = IsClaimable(day, login, claim);
    if (engine::GameObject* panel = panelClaim.Get()) panel->SetActive(claimable);
    if (engine::GameObject* panel = panelNormal.Get()) panel->SetActive(!claimable);
    if (engine::GameObject* icon = iconLocked.Get()) icon->SetActive(!claimable && claim < day);
    if (engine::GameObject* icon = iconChecked.Get()) icon->SetActive(!claimable && claim >= day);
}
