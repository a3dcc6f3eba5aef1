/*
 * Builds the folding settings panel and keeps its looks in step with the saved settings. Create
 * makes the gear, the rows and the fold control and puts this component on SettingManager's
 * object. InitUI shows the saved values and connects the buttons. A tap on sound or music goes to
 * SettingManager, and the Update methods paint the state they are given, so the panel keeps no
 * copy of a setting.
 */
#include "home/SettingUIScreen.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/SettingManager.h"
#include "core/ui/ExpandableUICtrl.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "home/LanguageUIPopup.h"
#include "home/RatingUIPopup.h"
#include "progression/ProgressionUI.h"

#include <string>

namespace {

constexpr float gearSize = 92;
constexpr float panelWidth = 210;
// Leaves 8 units on either side within the 210 wide panel.
constexpr float rowWidth = 194;

struct Row {
    UIButton& button;
    engine::Image& face;
};

// One row of the folding panel: a button with its symbol at the left; the caller adds the label.
Row MakeRow(engine::Transform& rows, int index, const char* name, const char* icon, int sprite) {
    // Rows are placed by their centre, measured down from the top: half the margin, then index +
    // 0.5 row heights, so index 2 lies two and a half rows below the margin. The button is 9 units
    // lower than its row, which leaves that gap between neighbours.
    const float top = -ExpandableUICtrl::expandedMargin / 2 - ExpandableUICtrl::rowHeight * (0.5f + index);
    UIButton& button = UIFactory::Button(
        name, rows, {{0.5f, 1}, {0.5f, 1}, {0, top}, {rowWidth, ExpandableUICtrl::rowHeight - 9}}, UIStyle::text);
    engine::Image& face = *button.GetComponent<engine::Image>();
    face.cornerRadius = 0;
    face.sprite = ProgressionUI::Art("CommonUI", "ButtonUI_" + std::to_string(sprite));
    face.type = engine::Image::Type::Sliced;
    ProgressionUI::Icon("Icon", button.transform(), {{0, 0.5f}, {0, 0.5f}, {32, 0}, {46, 46}}).sprite =
        ProgressionUI::Art("CommonUI", icon);
    return {button, face};
}

// Keeps the text clear of the symbol: in a 194 wide row the symbol spans 9 to 55 from the left,
// and the label is 118 wide and spans 68 to 186.
constexpr Placement rowLabel{{0, 0}, {1, 1}, {30, 0}, {-76, -8}};

}  // namespace

SettingUIScreen& SettingUIScreen::Create(engine::Transform& page) {
    // a tap anywhere outside the open panel folds it again
    engine::Image& outside = UIFactory::Panel("SettingClose", page, Placement::Fill(), {0, 0, 0, 0});
    // The transparent image fills the page to catch taps. It is made before the panel, so it lies
    // behind it and taps on the rows still reach the rows.
    auto& fold = outside.gameObject().AddComponent<engine::Button>();
    outside.gameObject().SetActive(false);

    engine::RectTransform& root =
        UIFactory::Rect("SettingUIScreen", page, Placement::TopRight({-66, -172}, {gearSize, gearSize}));
    // Off until the references are set; it is switched on just before Create returns.
    root.gameObject().SetActive(false);

    // the folding panel hangs below the gear, its right edge under the gear's
    engine::Image& panel =
        UIFactory::Panel("Panel", root, {{1, 0}, {1, 0}, {0, -6}, {panelWidth, ExpandableUICtrl::collapsedHeight}},
                         {0.08f, 0.10f, 0.18f, 0.92f}, 18);
    // With the pivot at the top right corner, a change of height moves the lower edge alone and
    // the panel unfolds downwards. The mask cuts off the rows that do not fit yet.
    panel.rectTransform().SetPivot({1, 1});
    panel.gameObject().AddComponent<engine::RectMask2D>();
    engine::RectTransform& rows = UIFactory::Rect("Rows", panel.transform(), {{0, 1}, {1, 1}, {0, 0}, {0, 0}});
    // Hung from the panel's top edge, so the rows stay in place while the height changes.
    rows.SetPivot({0.5f, 1});

    UIButton& gear = UIFactory::Button("ButtonSetting", root, Placement::Fill(), UIStyle::header);
    gear.GetComponent<engine::Image>()->cornerRadius = gearSize / 2;
    engine::Image& gearIcon = ProgressionUI::Icon("Icon", gear.transform(), Placement::Fill(12));
    gearIcon.sprite = ProgressionUI::Art("CommonUI", "IconSettingUI_Gear");

    const Row sound = MakeRow(rows, 0, "ButtonSound", "IconSettingUI_Sound", spriteOn);
    UIText& soundLabel = ProgressionUI::Caption("Label", sound.button.transform(), "label_on"_key, 26, rowLabel);
    const Row music = MakeRow(rows, 1, "ButtonMusic", "IconSettingUI_Music", spriteOn);
    UIText& musicLabel = ProgressionUI::Caption("Label", music.button.transform(), "label_on"_key, 26, rowLabel);
    const Row language = MakeRow(rows, 2, "ButtonLanguage", "IconSettingUI_Language", 1);
    // A plain text and not a localized caption, because UpdateLabelLanguage writes the language's
    // name into it directly.
    engine::Text& languageLabel = ProgressionUI::Value("Label", language.button.transform(), 24, rowLabel);
    const Row rate = MakeRow(rows, 3, "ButtonRateUs", "IconSettingUI_Rate", 4);
    ProgressionUI::Caption("Label", rate.button.transform(), "label_rate_us"_key, 24, rowLabel);

    auto& expand = panel.gameObject().AddComponent<ExpandableUICtrl>();
    // The gear opens and folds the panel, the full-page button is the tap outside, and the gear's
    // icon serves as the arrow.
    expand.buttonExpand = &gear;
    expand.buttonPanelUI = &fold;
    expand.arrow = &gearIcon.transform();
    expand.content = &rows;

    // on the manager's object, so the manager finds its panel there
    engine::GameObject* host = nullptr;
    // Existing is asked first so that a manager already in the scene is used and no second one is
    // made. The component may then sit on another object than the visible panel, so the parts must
    // be reached through the references below and not through its own children.
    if (SettingManager* manager = SettingManager::Existing()) host = &manager->gameObject();
    if (!host) {
        root.gameObject().AddComponent<SettingManager>();
        host = &root.gameObject();
    }
    SettingUIScreen& screen = host->AddComponent<SettingUIScreen>();
    screen.imageSound = &sound.face;
    screen.imageMusic = &music.face;
    screen.buttonSound = &sound.button;
    screen.buttonMusic = &music.button;
    screen.buttonLanguage = &language.button;
    screen.buttonRateUs = &rate.button;
    screen.labelLanguage = &languageLabel;
    screen.labelSound = &soundLabel;
    screen.labelMusic = &musicLabel;
    screen.expandable = &expand;
    root.gameObject().SetActive(true);
    return screen;
}

// Shows the state before connecting the buttons. With no saved settings, language 0 is shown and
// both toggles count as on.
void SettingUIScreen::InitUI() {
    const Data::Setting* setting = GameData::Load<Data::Setting>();
    UpdateLabelLanguage(setting ? setting->language : 0);
    UpdateButtonSound(!setting || setting->sound);
    UpdateButtonMusic(!setting || setting->music);
    if (UIButton* button = buttonSound.Get()) {
        // The tap changes the setting in the manager and does not paint here; the new look arrives
        // through UpdateButtonSound.
        button->AddListener(UIButton::Callback([] { SettingManager::Instance().SoundToggle(); }));
    }
    if (UIButton* button = buttonMusic.Get()) {
        button->AddListener(UIButton::Callback([] { SettingManager::Instance().MusicToggle(); }));
    }
    if (UIButton* button = buttonLanguage.Get()) {
        // The picker is looked up on the tap because BuildSettingScreens makes it after this
        // panel.
        button->AddListener(UIButton::Callback([] {
            if (LanguageUIPopup* picker = PopupManager::Get<LanguageUIPopup>()) picker->Open();
        }));
    }
    if (UIButton* button = buttonRateUs.Get()) {
        button->AddListener(UIButton::Callback([] {
            if (RatingUIPopup* prompt = PopupManager::Get<RatingUIPopup>()) prompt->Open();
        }));
    }
}

void SettingUIScreen::UpdateButtonSound(bool state) { UpdateButtonInternal(imageSound.Get(), labelSound.Get(), state); }

void SettingUIScreen::UpdateButtonMusic(bool state) { UpdateButtonInternal(imageMusic.Get(), labelMusic.Get(), state); }

void SettingUIScreen::UpdateLabelLanguage(int languageIndex) {
    engine::Text* label = labelLanguage.Get();
    if (!label) return;
    const LanguageUIPopup* picker = PopupManager::Get<LanguageUIPopup>();
    // Without a picker in the scene, the static lookup supplies the name, so the label does not
    // depend on build order.
    label->text = picker ? picker->GetLanguageName(languageIndex) : LanguageUIPopup::LanguageNameOf(languageIndex);
}

// Both toggles share this. A missing label or image is skipped separately, so the other part still
// changes. On gives "ButtonUI_3", off gives "ButtonUI_5".
void SettingUIScreen::UpdateButtonInternal(engine::Image* image, UIText* label, bool state) {
    if (label) label->Text(state ? "label_on"_key : "label_off"_key);
    if (image)
        image->sprite = ProgressionUI::Art("CommonUI", "ButtonUI_" + std::to_string(state ? spriteOn : spriteOff));
}
