/*
 * Builds a talent card in code, fills it from a table row and passes upgrade taps on. Create makes
 * the object tree and stores references to the parts that change; InitUI can then be called any
 * number of times to redraw them. The card keeps no level of its own but asks TalentManager and
 * UserManager at each redraw. A tap goes through ButtonUpgradeCallback to TalentManager, and a
 * bought level comes back from the page as UpgradeAnimation followed by InitUI.
 */
#include "progression/TalentUICardCtrl.h"

#include "core/Config.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ui/UIButton.h"
#include "core/ui/UISlider.h"
#include "core/ui/UIText.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ButtonUpgradeCtrl.h"
#include "progression/ProgressionUI.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

// The card grows into place when its tab shows, and swells once when a level is bought.
constexpr const char* showJson = R"({
    "name": "TalentUICardShow", "length": 0.2,
    "tracks": [{"path": "Content", "property": "scale", "x": [[0, 0.7], [0.2, 1]], "y": [[0, 0.7], [0.2, 1]]}]})";
// Both clips address the child by the name "Content", so that name must match the one given in
// Create. This one starts and ends at scale 1, peaking at 1.08 after 0.12 s, so the card is left
// at its normal size.
constexpr const char* upgradeJson = R"({
    "name": "TalentUICardUpgrade", "length": 0.3,
    "tracks": [{"path": "Content", "property": "scale", "x": [[0, 1], [0.12, 1.08], [0.3, 1]],
                "y": [[0, 1], [0.12, 1.08], [0.3, 1]]}]})";

constexpr const char* fillBelowMax = "#86b250";
constexpr const char* fillAtMax = "#11b6d6";

int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

TalentUICardCtrl& TalentUICardCtrl::Create(engine::Transform& parent) {
    using engine::TextAnchor;
    engine::RectTransform& root = UIFactory::Rect("TalentUICardCtrl", parent, Placement::Centre({0, 0}, size));
    engine::RectTransform& content = UIFactory::Rect("Content", root, Placement::Fill());
    // Hidden until OnEnable's delayed step switches it on; otherwise the card would be seen at
    // full size before its turn in the cascade.
    content.gameObject().SetActive(false);
    engine::Image& card = UIFactory::Panel("Card", content, Placement::Fill(), {1, 1, 1, 1});
    card.type = engine::Image::Type::Sliced;
    card.raycastTarget = false;
    engine::Transform& face = card.transform();

    engine::Image& iconWell =
        UIFactory::Panel("IconWell", face, Placement{{0.5f, 1}, {0.5f, 1}, {0, -75}, {124, 124}}, {0, 0, 0, 0.25f}, 62);
    iconWell.raycastTarget = false;
    engine::Image& icon = ProgressionUI::Icon("Icon", iconWell.transform(), Placement::Fill(8));
    UIText& name = ProgressionUI::Caption("Name", face, "", 30, Placement{{0, 1}, {1, 1}, {0, -158}, {-24, 40}});
    name.fontStyle = engine::FontStyle::Bold;
    UIText& description = UIFactory::Label<UIText>("Description", face, "", 24, UIStyle::text, TextAnchor::MiddleCenter,
                                                   Placement{{0, 1}, {1, 1}, {0, -203}, {-30, 56}});
    UIFactory::FitToBox(description);

    // the level bar
    engine::Image& track =
        UIFactory::Panel("LevelBar", face, Placement{{0, 1}, {1, 1}, {0, -254}, {-40, 30}}, UIStyle::well, 16);
    track.raycastTarget = false;
    engine::RectTransform& area = UIFactory::Rect("FillArea", track.transform(), Placement::Fill(3));
    engine::Image& fill = UIFactory::Panel("Fill", area, Placement::Fill(), {1, 1, 1, 1}, 13);
    fill.raycastTarget = false;
    auto& slider = track.gameObject().AddComponent<UISlider>();
    // The slider only displays the level: it takes no input and has no state tint, and InitUI sets
    // its value.
    slider.transition = engine::Selectable::Transition::None;
    slider.SetInteractable(false);
    slider.fillRect = &fill.rectTransform();
    engine::Text& level = ProgressionUI::Value("Level", track.transform(), 22, Placement::Fill(2));
    // Shares its box with the level text above. InitUI shows one of the two, depending on whether
    // the maximum is reached.
    UIText& max = ProgressionUI::Caption("Max", track.transform(), "label_max"_key, 22, Placement::Fill(2));
    max.fontStyle = engine::FontStyle::Bold;

    // the upgrade, or the lock with the account level it waits for
    UIButton& upgrade =
        UIFactory::Button("ButtonUpgrade", face, Placement{{0.5f, 0}, {0.5f, 0}, {0, 58}, {250, 76}}, UIStyle::confirm);
    engine::Image& currency =
        ProgressionUI::Icon("Currency", upgrade.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {42, 0}, {50, 50}});
    engine::Text& price =
        ProgressionUI::Value("Price", upgrade.transform(), 32, Placement{{0, 0}, {1, 1}, {30, 0}, {-86, -10}});
    auto& priceButton = upgrade.gameObject().AddComponent<ButtonUpgradeCtrl>();
    priceButton.labelPrice = &price;
    priceButton.iconCurrency = &currency;
    // Occupies the same rectangle as the upgrade button, so InitUI must never leave both active.
    engine::Image& locked = UIFactory::Panel("Locked", face, Placement{{0.5f, 0}, {0.5f, 0}, {0, 58}, {250, 76}},
                                             UIStyle::well, UIStyle::buttonRadius);
    locked.raycastTarget = false;
    engine::Image& lock =
        ProgressionUI::Icon("Lock", locked.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {40, 0}, {46, 46}});
    ProgressionUI::SetArt(lock, "CommonUI", "IconUI_Lock");
    UIText& require = ProgressionUI::Caption("Require", locked.transform(), "label_lv"_key, 30,
                                             Placement{{0, 0}, {1, 1}, {28, 0}, {-80, -10}}, UIStyle::gold);
    require.fontStyle = engine::FontStyle::Bold;

    auto& player = root.gameObject().AddComponent<engine::Animation>();
    // OnEnable starts the show clip itself after the cascade delay. It calls Play without a name,
    // which is why the default clip is set here.
    player.playAutomatically = false;
    player.defaultClip = "TalentUICardShow";
    player.AddClip(engine::AnimationClip::FromJson(nlohmann::json::parse(showJson)), "TalentUICardShow");
    player.AddClip(engine::AnimationClip::FromJson(nlohmann::json::parse(upgradeJson)), "TalentUICardUpgrade");

    TalentUICardCtrl& ctrl = root.gameObject().AddComponent<TalentUICardCtrl>();
    ctrl.labelName = &name;
    ctrl.labelDescription = &description;
    ctrl.labelRequire = &require;
    ctrl.labelLevel = &level;
    ctrl.labelPrice = &price;
    ctrl.iconTalent = &icon;
    ctrl.cardUI = &card;
    ctrl.levelFillBar = &fill;
    ctrl.iconCurrency = &currency;
    ctrl.buttonUpgrade = &upgrade;
    ctrl.sliderLevel = &slider;
    ctrl.labelMax = &max.gameObject();
    ctrl.panelLocked = &locked.gameObject();
    ctrl.animationContent = &content.gameObject();
    ctrl.animationComponent = &player;
    return ctrl;
}

// Level 2 of 5 gives 0.4. The test avoids a division by zero for a row without values.
float TalentUICardCtrl::LevelFill(int level, int maxLevel) {
    return maxLevel > 0 ? static_cast<float>(level) / static_cast<float>(maxLevel) : 0.0f;
}

// For values {10, 20, 30} at owned level 2, the description shows 20 (index 1), the bar stands at
// 2/3, and both the requirement and the price come from entry 2, for the step to level 3. At level
// 0 the description already shows 10, the value the first purchase will bring.
void TalentUICardCtrl::InitUI(const Config::TalentBase& row) {
    talentId = row.id;
    const int level = TalentManager::Instance().Getlevel(row.id);
    const int maxLevel = TalentManager::MaxLevel(row);
    const int shown = TalentManager::ValueIndex(row, level);
    const int required = TalentManager::RequiredLevel(row, level);
    const bool belowMax = level < maxLevel;
    const bool reached = UserManager::Instance().Level() >= required;

    // The references are tested one by one, so a part that is gone is skipped and the rest of the
    // card is still drawn.
    if (engine::Image* image = cardUI.Get())
        image->sprite = ProgressionUI::Art("CommonUI", "TalentCardUI_" + std::to_string(row.quality));
    if (engine::Image* image = iconTalent.Get())
        ProgressionUI::SetArt(*image, "TalentIcon", "TalentIconUI_" + std::to_string(row.id));
    if (UIText* label = labelName.Get()) label->Text(row.name);
    if (UIText* label = labelDescription.Get()) label->Text(row.des, std::vector<FormatArg>{At(row.value, shown)});

    // the level bar
    if (UISlider* slider = sliderLevel.Get()) slider->SetValue(LevelFill(level, maxLevel));
    if (engine::Text* label = labelLevel.Get()) {
        label->gameObject().SetActive(belowMax);
        label->text = GameUtil::CreateString("{0}/{1}", level, maxLevel);
    }
    if (engine::GameObject* marker = labelMax.Get()) marker->SetActive(!belowMax);
    if (engine::Image* fill = levelFillBar.Get()) {
        fill->color = engine::ColorUtility::ParseHtmlString(belowMax ? fillBelowMax : fillAtMax);
    }

    // the requirement and the upgrade
    if (UIText* label = labelRequire.Get()) label->Text(std::vector<FormatArg>{required});
    // Below the maximum, either the lock or the button shows, depending on the account level; at
    // the maximum both are hidden.
    if (engine::GameObject* lock = panelLocked.Get()) lock->SetActive(belowMax && !reached);
    UIButton* button = buttonUpgrade.Get();
    if (!button) return;
    button->gameObject().SetActive(belowMax && reached);
    if (!belowMax || !reached) return;
    // InitUI runs on every redraw, so without this the button would gather one more listener each
    // time. The listener reads talentId when tapped, which was set at the top of this method.
    button->RemoveAllListeners();
    button->AddListener(UIButton::Callback(this, &TalentUICardCtrl::OnUpgradeTapped));
    const int gems = At(row.upgradeGemCost, level);
    if (engine::Image* icon = iconCurrency.Get()) {
        ProgressionUI::SetArt(*icon, "CommonUI", gems != 0 ? "IconCurrencyUI_Gem" : "IconCurrencyUI_Coin");
    }
    const int price = gems != 0 ? gems : At(row.upgradeCoinCost, level);
    // Create puts this component on the button's own object, so it is found there rather than
    // through a stored reference.
    if (auto* look = button->GetComponent<ButtonUpgradeCtrl>()) look->Price(std::to_string(price));
}

// Only accepted taps move the time mark. With taps at 1.0, 1.3 and 1.5 s, the second is dropped
// (0.3 s) and the third goes through, being 0.5 s after the first. The mark starts at minus
// infinity, so the first tap passes even at time 0. A purchase that is then refused still uses up
// the interval.
void TalentUICardCtrl::ButtonUpgradeCallback(int id) {
    const float now = engine::Time::time();
    if (now - lastUpgradeButtonClick < clickGuardSeconds) return;
    lastUpgradeButtonClick = now;
    (void)TalentManager::Instance().UpgradeTalent(id);
}

void TalentUICardCtrl::UpgradeAnimation() {
    if (engine::Animation* player = animationComponent.Get()) {
        // Ends a show clip or an earlier swell that is still running, so that quick successive
        // purchases each get their own swell.
        player->Stop();
        player->Play("TalentUICardUpgrade");
    }
}

void TalentUICardCtrl::OnEnable() {
    // The position among its siblings sets the delay: the first card appears at once, the fifth
    // after 4 * 0.075 = 0.3 s.
    const float delay = static_cast<float>(transform().GetSiblingIndex()) * cascadeSeconds;
    (void)MonoUtil::Schedule(*this, delay, [this] {
        // The content is switched on in the same step that starts the clip, so the card first
        // appears while growing.
        if (engine::GameObject* content = animationContent.Get()) content->SetActive(true);
        if (engine::Animation* player = animationComponent.Get()) player->Play();
    });
}

void TalentUICardCtrl::OnDisable() {
    // Hiding the content again lets the cascade start from an empty card the next time the tab is
    // shown.
    if (engine::GameObject* content = animationContent.Get()) content->SetActive(false);
}
