/*
 * Builds one pack card from code and fills it in afterwards. Create lays out the empty card and
 * hands its parts to the component; Init then supplies the name, the goods and the button's
 * action, while SetPrice and Disable can be called again whenever the pack's state changes. The
 * card decides nothing about availability itself: caption and cover are set separately, so the
 * owner has to keep the two in agreement.
 */
#include "home/MonetizationUICtrl.h"

#include "core/LanguageKey.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "home/RewardUICtrl.h"
#include "progression/ProgressionUI.h"

MonetizationUICtrl& MonetizationUICtrl::Create(engine::Transform& parent) {
    engine::Image& face = UIFactory::Dialog("MonetizationUICtrl", parent, Placement::Centre({0, 0}, {640, 420}), 84);
    engine::Transform& root = face.transform();
    UIText& name = ProgressionUI::Caption("LabelName", root, "", 36, Placement::TopBand(42, 60, 30), UIStyle::gold);
    name.fontStyle = engine::FontStyle::Bold;
    engine::RectTransform& rewards = UIFactory::Rect("Rewards", root, Placement::Centre({0, 30}, {600, 150}));
    auto& row = rewards.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The row only places the reward cards, 28 apart and centred; it neither resizes nor stretches
    // them.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.spacing = 28;

    UIButton& button =
        UIFactory::Button("ButtonRecharge", root, {{0.5f, 0}, {0.5f, 0}, {0, 70}, {300, 96}}, UIStyle::confirm);
    engine::Image& ads = ProgressionUI::Icon("IconAds", button.transform(), Placement::Centre({-100, 0}, {60, 60}));
    ProgressionUI::SetArt(ads, "CommonUI", "IconUI_Video");
    UIText& caption =
        ProgressionUI::Caption("LabelButton", button.transform(), "", 34, Placement::Centre({24, 0}, {200, 70}));
    caption.fontStyle = engine::FontStyle::Bold;
    engine::Image& cover =
        UIFactory::Panel("PanelDisabel", root, Placement::Fill(), {0.03f, 0.04f, 0.08f, 0.55f}, UIStyle::radius);
    cover.raycastTarget = true;  // takes the taps of a card that cannot be taken

    // on the card's outer edge, so a copy takes the whole card
    MonetizationUICtrl& card = face.transform().parent()->gameObject().AddComponent<MonetizationUICtrl>();
    // The references point at parts of this same card, and the other methods check each one before
    // use.
    card.labelName = &name;
    card.labelButton = &caption;
    card.iconAds = &ads.gameObject();
    card.panelDisabel = &cover.gameObject();
    card.buttonRecharge = &button;
    card.rewardContent = &rewards;
    return card;
}

void MonetizationUICtrl::Init(const std::string& name, const std::vector<RewardData>& listReward,
                              std::function<void()> callback) {
    if (UIText* label = labelName.Get()) label->Text(name);
    if (engine::RectTransform* content = rewardContent.Get()) {
        // Reward cards are appended to the row and to the list, so a second call adds to those
        // already there.
        for (const RewardData& line : listReward) {
            RewardUICtrl& reward = RewardUICtrl::Create(*content);
            reward.transform().SetLocalPosition({0, 0, 0});
            reward.transform().SetLocalScale({1, 1, 1});
            reward.InitUI(line, false);
            listRewardUICtrl.emplace_back(&reward);
        }
    }
    if (UIButton* button = buttonRecharge.Get()) {
        // Old listeners go first, so one tap runs one callback even after another Init. An empty
        // callback leaves the button with no action.
        button->RemoveAllListeners();
        if (callback) button->AddListener(UIButton::Callback(std::move(callback)));
    }
}

void MonetizationUICtrl::SetPrice(int status) {
    if (UIText* label = labelButton.Get()) {
        // A status other than these two leaves the caption as it was, but still hides the video
        // icon below.
        if (status == statusClaimed) label->Text("title_btn_claimed"_key);
        if (status == statusFree) label->Text("title_btn_free"_key);
    }
    if (engine::GameObject* icon = iconAds.Get()) icon->SetActive(status == statusFree);
}

void MonetizationUICtrl::Disable(bool state) {
    if (engine::GameObject* cover = panelDisabel.Get()) cover->SetActive(state);
}
