/*
 * Builds a dialog with one button per entry of a fixed key table and turns a tap into a language
 * change. Create lays out the buttons and sets the references, and CollectButtons then records
 * each button's image and label by position. That position is the only link between a button and
 * its language, so the key table, the buttons and the language list must keep the same order. Open
 * recolours the recorded images and labels from the saved setting before the dialog shows.
 */
#include "home/LanguageUIPopup.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/LanguageKey.h"
#include "core/SettingManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Each language's name in that language; the same text in every language file.
constexpr std::array<std::string_view, GameLanguage::listSystemLanguage.size()> nameKeys{
    "language_name_english"_key,  "language_name_chinese"_key,    "language_name_korean"_key,
    "language_name_japanese"_key, "language_name_portuguese"_key, "language_name_russian"_key,
    "language_name_spanish"_key,  "language_name_vietnamese"_key};

// Distance from one button to the next, including the gap between them.
constexpr float rowHeight = 74;

}  // namespace

LanguageUIPopup& LanguageUIPopup::Create(engine::Transform& layer) {
    const DialogParts parts = UIFactory::DialogScreen(
        "LanguageUIPopup", layer, {520, 104 + 40 + rowHeight * static_cast<float>(nameKeys.size())});
    parts.title.key = "title_language"_key;
    // Taking 144 off the height and moving the rect down by 52 leaves 124 free above the list and
    // 20 below it.
    engine::RectTransform& list =
        UIFactory::Rect("Content", parts.body.transform(), {{0, 0}, {1, 1}, {0, -52}, {-60, -144}});
    for (std::size_t i = 0; i < nameKeys.size(); ++i) {
        // Each button is centred in its row: button 0 at -37, button 1 at -111. With a height of
        // 62 it leaves 12 between neighbours.
        UIButton& button = UIFactory::Button(
            "ButtonLanguage" + std::to_string(i), list,
            {{0, 1}, {1, 1}, {0, -rowHeight * (static_cast<float>(i) + 0.5f)}, {0, rowHeight - 12}}, otherImage);
        UIText& name = UIFactory::Label<UIText>("Label", button.transform(), "", 32, otherLabel,
                                                engine::TextAnchor::MiddleCenter, Placement::Fill(8));
        name.fontStyle = engine::FontStyle::Bold;
        name.Text(nameKeys[i]);
        UIFactory::FitToBox(name);
    }
    LanguageUIPopup& popup = parts.screen.gameObject().AddComponent<LanguageUIPopup>();
    popup.popup = &parts.content.gameObject();
    popup.buttonClose = &parts.close;
    popup.content = &list;
    parts.screen.gameObject().SetActive(true);
    return popup;
}

void LanguageUIPopup::Awake() {
    PopupBehaviour::Awake();
    CollectButtons();
    if (UIButton* close = buttonClose.Get()) close->AddListener(UIButton::Callback(this, &LanguageUIPopup::Close));
}

void LanguageUIPopup::CollectButtons() {
    // The flag is set only once content is there, so a call without content can be repeated later.
    if (collected_) return;
    engine::RectTransform* list = content.Get();
    if (!list) return;
    collected_ = true;
    listButtonImage.clear();
    listLanguageLabel.clear();
    int index = 0;
    std::vector<UIButton*> buttons;
    list->gameObject().GetComponentsInChildren(buttons, true);
    for (UIButton* button : buttons) {
        button->RemoveAllListeners();
        // The callback holds a reference that it checks at the tap, not a bare this.
        const engine::Ref<LanguageUIPopup> self(this);
        button->AddListener(UIButton::Callback([self, index] {
            if (LanguageUIPopup* picker = self.Get()) picker->ButtonLanguageCallback(index);
        }));
        listButtonImage.emplace_back(button->GetComponent<engine::Image>());
        std::vector<engine::Text*> labels;
        button->gameObject().GetComponentsInChildren(labels, true);
        // A button without a label still gets an entry, which keeps both lists the same length for
        // Open's shared index.
        listLanguageLabel.emplace_back(labels.empty() ? nullptr : labels.front());
        ++index;
    }
}

void LanguageUIPopup::Open() {
    const Data::Setting* setting = GameData::Load<Data::Setting>();
    // Without a saved setting, position 0 is highlighted.
    const int current = setting ? setting->language : 0;
    for (std::size_t i = 0; i < listButtonImage.size(); ++i) {
        const bool chosen = static_cast<int>(i) == current;
        if (engine::Text* label = listLanguageLabel[i].Get()) label->color = chosen ? currentLabel : otherLabel;
        if (engine::Image* image = listButtonImage[i].Get()) image->color = chosen ? currentImage : otherImage;
    }
    PopupBehaviour::Open();
}

std::string LanguageUIPopup::GetLanguageName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= listLanguageLabel.size()) return {};
    const engine::Text* label = listLanguageLabel[static_cast<std::size_t>(index)].Get();
    return label ? label->text : std::string();
}

std::string LanguageUIPopup::LanguageNameOf(int index) {
    // With eight names, -1 becomes 0 and 99 becomes 7.
    const auto position = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(nameKeys.size()) - 1));
    return GameLanguage::LoadText(nameKeys[position]);
}

void LanguageUIPopup::ButtonLanguageCallback(int languageIndex) {
    SettingManager::Instance().ChangeLanguage(languageIndex);
    Close();
}
