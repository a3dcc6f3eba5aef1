/*
 * Builds and fills the popup that presents a freshly forged item. Create assembles the hierarchy
 * and wires the references, and Awake hooks up the closing tap. InitUI resolves the handle to the
 * item and its table row, compares that row with the one an id below, writes the labels and opens
 * the popup. It hides the full-screen tap button until tapDelaySeconds have passed, so a hasty tap
 * can't dismiss the result. Close empties the card.
 */
#include "progression/ForgeSuccessUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/ItemQuality.h"
#include "progression/ItemUICtrl.h"
#include "progression/ProgressionUI.h"

#include <string>

namespace {

// A missing row counts as a cap of 0, so the old value can be written without a lower row.
int QualityCap(const Config::ItemBase* row) { return row ? EquipManager::ItemMaxLevel(*row) : 0; }

// A "before -> after" row: its caption on the left, the two values on the right.
struct Change {
    UIText& caption;
    engine::Text& before;
    engine::Text& after;
};

Change MakeChange(engine::Transform& panel, const char* name, float y, std::string_view key) {
    engine::Image& row = UIFactory::Panel(name, panel, Placement::Centre({0, y}, {600, 70}), UIStyle::well, 20);
    UIText& caption =
        ProgressionUI::Caption("Caption", row.transform(), key, 28, Placement{{0, 0}, {0.55f, 1}, {20, 0}, {-30, -8}},
                               UIStyle::textSoft, engine::TextAnchor::MiddleLeft);
    engine::Text& before =
        ProgressionUI::Value("Before", row.transform(), 30, Placement{{0.55f, 0}, {0.72f, 1}, {0, 0}, {0, -8}});
    engine::Image& arrow =
        ProgressionUI::Icon("Arrow", row.transform(), Placement{{0.78f, 0.5f}, {0.78f, 0.5f}, {0, 0}, {44, 44}});
    ProgressionUI::SetArt(arrow, "CommonUI", "IconUI_Arrow");
    engine::Text& after = ProgressionUI::Value("After", row.transform(), 30,
                                               Placement{{0.84f, 0}, {1, 1}, {-10, 0}, {-20, -8}}, UIStyle::confirm);
    return {caption, before, after};
}

}  // namespace

ForgeSuccessUIScreen& ForgeSuccessUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("ForgeSuccessUIScreen", layer, Placement::Fill());
    // Inactive until the references below are set, since Awake reads tapToClose to add its
    // listener.
    screen.gameObject().SetActive(false);
    engine::Image& content = UIFactory::Panel("Popup", screen, Placement::Fill(), {0.02f, 0.03f, 0.08f, 0.9f});
    content.gameObject().SetActive(false);
    engine::Transform& panel = content.transform();

    UIText& title = ProgressionUI::Caption("Title", panel, "title_forge_success"_key, 54,
                                           Placement::Centre({0, 420}, {640, 80}), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;
    engine::RectTransform& cardHolder = UIFactory::Rect("Result", panel, Placement::Centre({0, 250}, {180, 180}));
    ItemUICtrl& card = ItemUICtrl::Create(cardHolder);
    engine::RectTransform::Of(card)->SetSizeDelta({180, 180});
    UIText& name = ProgressionUI::Caption("Name", panel, "", 40, Placement::Centre({0, 115}, {640, 56}));
    name.fontStyle = engine::FontStyle::Bold;
    UIText& rank = ProgressionUI::Caption("Rank", panel, "", 34, Placement::Centre({0, 62}, {640, 48}));
    rank.fontStyle = engine::FontStyle::Bold;
    const Change cap = MakeChange(panel, "MaxLevel", -30, "label_max_level"_key);
    const Change stat = MakeChange(panel, "StatBase", -115, "");
    UIText& statNew =
        UIFactory::Label<UIText>("StatNew", panel, "", 30, UIStyle::confirm, engine::TextAnchor::MiddleCenter,
                                 Placement::Centre({0, -200}, {600, 50}));
    UIFactory::FitToBox(statNew);

    // Built last in the panel and fully transparent, it lies over everything else and takes a tap
    // anywhere. The hint is its child, so text and button appear together after the delay.
    UIButton& tap = UIFactory::Button("TapToClose", panel, Placement::Fill(), {0, 0, 0, 0});
    tap.soundName.clear();
    ProgressionUI::Caption("Hint", tap.transform(), "label_tap_to_close"_key, 30,
                           Placement{{0, 0}, {1, 0}, {0, 220}, {-80, 50}}, UIStyle::textSoft);

    ForgeSuccessUIScreen& success = screen.gameObject().AddComponent<ForgeSuccessUIScreen>();
    success.internalClose = true;
    success.popup = &content.gameObject();
    success.tapToClose = &tap;
    success.labelName = &name;
    success.labelRank = &rank;
    success.labelStatBase = &stat.caption;
    success.labelStatNew = &statNew;
    success.labelRankColor = &rank;
    success.labelMaxLevelBefore = &cap.before;
    success.labelMaxLevelAfter = &cap.after;
    success.labelStatBaseBefore = &stat.before;
    success.labelStatBaseAfter = &stat.after;
    success.itemUICtrl = &card;
    screen.gameObject().SetActive(true);
    return success;
}

void ForgeSuccessUIScreen::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = tapToClose.Get())
        button->AddListener(UIButton::Callback(this, &ForgeSuccessUIScreen::OnTap));
}

void ForgeSuccessUIScreen::InitUI(ItemHandle handle) {
    const Data::ItemBase* item = EquipManager::Instance().FindItem(handle);
    const Config::ItemBase* now = item ? EquipManager::ItemRow(*item) : nullptr;
    // An unknown handle or an item without a row leaves the popup closed and its labels untouched.
    if (!now) return;
    // Relies on successive qualities of one item having consecutive ids: a forged id of 203 is
    // compared with 202. Without such a row the old values show as 0.
    const Config::ItemBase* before = EquipManager::ItemRow(item->id - 1);
    if (UIButton* tap = tapToClose.Get()) tap->gameObject().SetActive(false);
    if (ItemUICtrl* card = itemUICtrl.Get()) {
        card->InitUI(handle, nullptr);
        // Both calls follow the card's InitUI, which resets the effect and the overlays.
        card->EffectEnable(true);
        card->Panel(true, false, false);
    }

    if (UIText* label = labelName.Get()) label->Text(now->name);
    if (UIText* label = labelRank.Get()) label->Text("label_" + std::string(ItemQualityKeyName(now->quality)));
    if (engine::Text* label = labelRankColor.Get()) {
        const auto* qualities = GameConfig::Get<Config::EquipQuality>();
        const Config::EquipQualityBase* quality = qualities ? qualities->GetData(now->quality) : nullptr;
        label->color = engine::ColorUtility::ParseHtmlString(quality ? quality->htmlColor : "");
    }
    if (engine::Text* label = labelMaxLevelBefore.Get()) label->text = std::to_string(QualityCap(before));
    if (engine::Text* label = labelMaxLevelAfter.Get()) label->text = std::to_string(QualityCap(now));

    // the base stat of the stat table's row at that position, at the item's level, before and after
    const auto* stats = GameConfig::Get<Config::Stats>();
    // statBaseID counts from 1 and listData from 0, so 3 reads listData[2]. For 0 the position
    // wraps to a huge number, but the test for at least 1 comes first and leaves stat null.
    const std::size_t position = static_cast<std::size_t>(now->statBaseID - 1);
    const Config::StatBase* stat =
        stats && now->statBaseID >= 1 && position < stats->listData.size() ? &stats->listData[position] : nullptr;
    if (UIText* label = labelStatBase.Get(); label && stat) label->Text(stat->des, std::vector<FormatArg>{""});
    // Both values use the forged item's level, so the difference comes from the two rows alone.
    if (engine::Text* label = labelStatBaseBefore.Get())
        label->text = std::to_string(before ? before->GetTotalBaseStat(item->level) : 0);
    if (engine::Text* label = labelStatBaseAfter.Get())
        label->text = std::to_string(now->GetTotalBaseStat(item->level));

    // what the new quality adds: its last extra stat, or else its last ability
    if (UIText* label = labelStatNew.Get()) {
        const std::size_t extrasBefore = before ? before->listStatID.size() : 0;
        const std::size_t abilitiesBefore = before ? before->listAbilityID.size() : 0;
        const Config::StatBase* newStat = nullptr;
        // A longer list means that the new quality added an entry, and the last one is taken: with
        // one stat before and two now, the id at index 1 is looked up and its value read from
        // listStatValue[1]. If there are fewer values than ids, the stat is passed over and an
        // ability is tried.
        if (now->listStatID.size() > extrasBefore && now->listStatValue.size() >= now->listStatID.size() && stats)
            newStat = stats->GetData(now->listStatID.back());
        const auto* abilities = GameConfig::Get<Config::Ability>();
        const Config::AbilityBase* newAbility = nullptr;
        if (!newStat && now->listAbilityID.size() > abilitiesBefore && abilities) {
            newAbility = abilities->GetData(now->listAbilityID.back());
        }
        if (newStat && now->listStatValue.size() >= now->listStatID.size()) {
            const int value = now->listStatValue[now->listStatID.size() - 1];
            label->Text(newStat->des, std::vector<FormatArg>{EquipInfoUIScreen::StatArgument(newStat->des, value)});
        } else if (newAbility) {
            // Drops format arguments left from an earlier stat text, as the ability's text is
            // given none.
            label->args.reset();
            label->Text(newAbility->des);
        }
        label->gameObject().SetActive(newStat != nullptr || newAbility != nullptr);
    }

    Open();
    // The timer captures a reference to the button and checks it when it fires, as the button may
    // be gone by then.
    const engine::Ref<UIButton> tap = tapToClose;
    (void)MonoUtil::Schedule(*this, tapDelaySeconds, [tap] {
        if (UIButton* button = tap.Get()) button->gameObject().SetActive(true);
    });
}

void ForgeSuccessUIScreen::Close() {
    PopupBehaviour::Close();
    if (ItemUICtrl* card = itemUICtrl.Get()) card->Clear();
}
