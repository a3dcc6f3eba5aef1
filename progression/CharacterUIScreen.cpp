/*
 * Builds the hero page in code and fills it from the selected hero's saved state joined with its
 * config row. Create lays out the widgets and hands them to the component; InitUI then connects
 * the button and the level-up event, makes the portraits and draws the rest through UpdateUI. The
 * stat lines are rebuilt from a pool at each UpdateUI, while the portraits are made by InitUI
 * alone. The account level caps the hero's level, so it decides both the level line and what the
 * upgrade area shows. Upgrades themselves are left to EquipManager.
 */
#include "progression/CharacterUIScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameLanguage.h"
#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ObjectPool.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/EquipManager.h"
#include "progression/HeroStatUICtrl.h"
#include "progression/HeroUICtrl.h"
#include "progression/ProgressionUI.h"
#include "progression/UserManager.h"

#include <string>

namespace {

// Looks up the selected hero and returns its config row, or null when the hero data, the
// selection, the table or the row is missing. A non-null row means *hero is set too, which is why
// UpdateUI reads it without a check. The reverse does not hold: *hero can be set while the row is
// null.
const Config::HeroBase* SelectedRow(Data::HeroBase** hero) {
    Data::Hero* heroes = EquipManager::Instance().heroData;
    *hero = heroes ? heroes->GetHero() : nullptr;
    const auto* table = GameConfig::Get<Config::Hero>();
    return *hero && table ? table->GetData((*hero)->id) : nullptr;
}

// A base value with the next level's gain beside it.
struct Total {
    engine::Text& base;
    engine::Text& bonus;
};

// One line of totals: icon, caption up to 45% of the width, base value up to 75%, gain in the
// rest. The base is aligned right and the gain left, so the two numbers meet at the 75% mark and
// read as a pair, whatever their length.
Total MakeTotal(engine::Transform& page, const char* name, float y, const char* art, std::string_view key) {
    engine::Image& well = UIFactory::Panel(name, page, Placement::Centre({0, y}, {620, 60}), UIStyle::well, 18);
    engine::Image& icon =
        ProgressionUI::Icon("Icon", well.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {34, 0}, {46, 46}});
    ProgressionUI::SetArt(icon, "CommonUI", art);
    ProgressionUI::Caption("Caption", well.transform(), key, 26, Placement{{0, 0}, {0.45f, 1}, {70, 0}, {-80, -6}},
                           UIStyle::textSoft, engine::TextAnchor::MiddleLeft);
    engine::Text& base =
        ProgressionUI::Value("Base", well.transform(), 30, Placement{{0.45f, 0}, {0.75f, 1}, {0, 0}, {0, -6}},
                             UIStyle::text, engine::TextAnchor::MiddleRight);
    engine::Text& bonus =
        ProgressionUI::Value("Bonus", well.transform(), 28, Placement{{0.75f, 0}, {1, 1}, {-6, 0}, {-24, -6}},
                             UIStyle::confirm, engine::TextAnchor::MiddleLeft);
    return {base, bonus};
}

}  // namespace

// The page is switched off before its parts are added and is returned that way, so the caller has
// to activate it. InitUI is also left to the caller; until it runs the page has no portraits and
// its button does nothing.
CharacterUIScreen& CharacterUIScreen::Create(engine::Transform& parent) {
    engine::RectTransform& page = UIFactory::Rect("CharacterUIScreen", parent, Placement::Fill());
    page.gameObject().SetActive(false);

    // the portraits
    engine::RectTransform& portraits = UIFactory::Rect("Heroes", page, Placement::Centre({0, 445}, {680, 140}));
    auto& row = portraits.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 20;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // With size control and expansion off, the row only positions the portraits and leaves their
    // own size alone.
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    // Starts hidden under the row; UpdateListHeroUI moves it below the selected portrait, so it
    // goes wherever that portrait is placed.
    engine::Image& marker = UIFactory::Panel("HeroSelected", portraits,
                                             Placement{{0.5f, 0}, {0.5f, 0}, {0, -12}, {60, 10}}, UIStyle::gold, 5);
    marker.raycastTarget = false;
    marker.gameObject().SetActive(false);

    // name, level, the totals
    UIText& name = ProgressionUI::Caption("Name", page, "", 46, Placement::Centre({0, 325}, {640, 60}), UIStyle::gold);
    name.fontStyle = engine::FontStyle::Bold;
    UIText& level = ProgressionUI::Caption("Level", page, "label_lv"_key, 32, Placement::Centre({0, 278}, {640, 44}));
    const Total hp = MakeTotal(page, "Health", 220, "IconUI_Health", "label_hp"_key);
    const Total damage = MakeTotal(page, "Damage", 152, "IconUI_Damage", "label_damage"_key);

    // the stats hero levels unlock
    engine::RectTransform& stats =
        ProgressionUI::ScrollGrid("Stats", page, Placement::Centre({0, -105}, {660, 420}), {620, 52}, 1, {0, 8});

    // the upgrade, the maximum, or the account level to reach
    engine::RectTransform& area = UIFactory::Rect("Upgrade", page, Placement::Centre({0, -400}, {660, 110}));
    engine::Image& require =
        UIFactory::Panel("Require", area, Placement{{0, 0.5f}, {0, 0.5f}, {120, 0}, {220, 70}}, UIStyle::well, 20);
    engine::Image& material =
        ProgressionUI::Icon("Material", require.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {40, 0}, {56, 56}});
    engine::Text& required =
        ProgressionUI::Value("Label", require.transform(), 28, Placement{{0, 0}, {1, 1}, {36, 0}, {-84, -8}});
    UIButton& upgrade = UIFactory::Button("ButtonUpgrade", area, Placement{{1, 0.5f}, {1, 0.5f}, {-200, 0}, {380, 100}},
                                          UIStyle::confirm);
    ProgressionUI::Caption("Caption", upgrade.transform(), "title_btn_upgrade"_key, 32,
                           Placement{{0, 0}, {0.55f, 1}, {14, 0}, {-24, -10}})
        .fontStyle = engine::FontStyle::Bold;
    engine::Image& coin =
        ProgressionUI::Icon("Coin", upgrade.transform(), Placement{{0.55f, 0.5f}, {0.55f, 0.5f}, {20, 0}, {44, 44}});
    ProgressionUI::SetArt(coin, "CommonUI", "IconCurrencyUI_Coin");
    engine::Text& price =
        ProgressionUI::Value("Price", upgrade.transform(), 30, Placement{{0.55f, 0}, {1, 1}, {30, 0}, {-70, -10}},
                             UIStyle::text, engine::TextAnchor::MiddleLeft);
    // This panel and the next one fill the same area as the material count and the button. They
    // overlap, so UpdateHeroUpgradeRequire has to show one choice and hide the others.
    engine::Image& maxPanel = UIFactory::Panel("UpgradeMax", area, Placement::Fill(), UIStyle::well, UIStyle::radius);
    ProgressionUI::Caption("Caption", maxPanel.transform(), "label_max_level_reached"_key, 34, Placement::Fill(16),
                           UIStyle::gold)
        .fontStyle = engine::FontStyle::Bold;
    engine::Image& reachPanel =
        UIFactory::Panel("UpgradeReach", area, Placement::Fill(), UIStyle::well, UIStyle::radius);
    ProgressionUI::Caption("Caption", reachPanel.transform(), "label_reach_account_level"_key, 28,
                           Placement{{0, 0}, {0.7f, 1}, {20, 0}, {-40, -12}}, UIStyle::textSoft);
    UIText& reach = ProgressionUI::Caption("Level", reachPanel.transform(), "label_lv"_key, 34,
                                           Placement{{0.7f, 0}, {1, 1}, {-10, 0}, {-20, -12}}, UIStyle::gold);
    reach.fontStyle = engine::FontStyle::Bold;

    // The portrait and the stat line made here are only patterns to copy from; the visible ones
    // are created under the two content rects.
    engine::Transform& templates = ProgressionUI::TemplateHolder(page);
    CharacterUIScreen& screen = page.gameObject().AddComponent<CharacterUIScreen>();
    screen.labelName = &name;
    screen.labelLevel = &level;
    screen.labelReach = &reach;
    screen.labelHpBase = &hp.base;
    screen.labelHpBonus = &hp.bonus;
    screen.labelDmgBase = &damage.base;
    screen.labelDmgBonus = &damage.bonus;
    screen.labelRequired = &required;
    screen.labelUpgradePrice = &price;
    screen.iconMaterial = &material;
    screen.buttonUpgrade = &upgrade;
    screen.upgradeMax = &maxPanel.gameObject();
    screen.upgradeReach = &reachPanel.gameObject();
    screen.heroUISelected = &marker.gameObject();
    screen.heroUICtrlContent = &portraits;
    screen.heroStatUICtrlContent = &stats;
    screen.heroUICtrl = &HeroUICtrl::Create(templates);
    screen.heroStatUICtrl = &HeroStatUICtrl::Create(templates);
    return screen;
}

// The button's listeners are cleared first, so that one tap cannot ask for two upgrades. The
// portraits have no such guard: each call adds another set, so call this once for a page.
void CharacterUIScreen::InitUI() {
    if (UIButton* button = buttonUpgrade.Get()) {
        button->RemoveAllListeners();
        button->AddListener(UIButton::Callback(this, &CharacterUIScreen::ButtonUpgradeCallback));
    }
    UserManager::Instance().onLevelUp.Add({this, &CharacterUIScreen::OnLevelUp});
    UpdateListHeroUI();
    UpdateUI();
}

void CharacterUIScreen::UpdateListHeroUI() {
    engine::GameObject* marker = heroUISelected.Get();
    // Hidden first, so it stays hidden when no row matches the selected hero.
    if (marker) marker->SetActive(false);
    const auto* heroes = GameConfig::Get<Config::Hero>();
    const Data::Hero* owned = EquipManager::Instance().heroData;
    if (!heroes) return;
    for (const Config::HeroBase& row : heroes->listData) {
        HeroUICtrl* portrait = CreateHeroUICtrl();
        if (!portrait) continue;
        portrait->InitUI(row.id);
        const bool selected = owned && owned->id == row.id;
        portrait->PanelSelected(selected);
        portrait->PanelDisable(false);
        if (selected && marker) {
            marker->transform().SetParent(&portrait->transform(), false);
            // Measured from the portrait's centre: half its size reaches the lower edge, and 14
            // more puts the marker just below it.
            marker->transform().SetLocalPosition({0, -HeroUICtrl::size / 2 - 14, 0});
            marker->transform().SetAsLastSibling();
            marker->SetActive(true);
        }
    }
    // One more portrait closes the row, with id 0 and the disabled panel on; it stands for no row
    // of the table.
    if (HeroUICtrl* placeholder = CreateHeroUICtrl()) {
        placeholder->InitUI(0);
        placeholder->PanelDisable(true);
        placeholder->PanelSelected(false);
    }
}

// A plain copy and not a pooled one, since portraits are not returned or rebuilt here. The scale
// is set to 1 so that the copy shows at its designed size under the new parent.
HeroUICtrl* CharacterUIScreen::CreateHeroUICtrl() {
    HeroUICtrl* original = heroUICtrl.Get();
    engine::RectTransform* content = heroUICtrlContent.Get();
    if (!original || !content) return nullptr;
    engine::GameObject& copy = engine::Instantiate(original->gameObject(), content);
    copy.transform().SetLocalScale({1, 1, 1});
    return copy.GetComponent<HeroUICtrl>();
}

// Lines come from the pool because UpdateUI replaces them all each time. A reused line may still
// hold an old place among the children, so it is moved to the end; that keeps the lines in the
// order of the config lists.
HeroStatUICtrl* CharacterUIScreen::CreateHeroStatUICtrl() {
    HeroStatUICtrl* original = heroStatUICtrl.Get();
    engine::RectTransform* content = heroStatUICtrlContent.Get();
    if (!original || !content) return nullptr;
    engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
    copy.transform().SetLocalScale({1, 1, 1});
    copy.transform().SetAsLastSibling();
    return copy.GetComponent<HeroStatUICtrl>();
}

// The lines are gathered before any is despawned, so the loop does not walk a child list that
// Despawn may change. Inactive children are passed over, so that a line already back in the pool
// is not returned twice.
void CharacterUIScreen::ClearHeroStatsContent() {
    engine::RectTransform* content = heroStatUICtrlContent.Get();
    if (!content) return;
    std::vector<engine::GameObject*> active;
    for (engine::Transform* child : content->children()) {
        if (child->gameObject().activeSelf()) active.push_back(&child->gameObject());
    }
    for (engine::GameObject* line : active) ObjectPool::Despawn(*line);
}

// Writes the hero's level against its cap, the account level: hero 7 and account 12 give " 7/12".
// The account level is a parameter so that OnLevelUp can pass on the value it was given.
void CharacterUIScreen::ShowLevel(int accountLevel) {
    Data::HeroBase* hero = nullptr;
    if (!SelectedRow(&hero) || !hero) return;
    if (UIText* label = labelLevel.Get()) {
        label->Text("label_lv"_key,
                    std::vector<FormatArg>{GameUtil::CreateString(" {0}/{1}", hero->level, accountLevel)});
    }
}

// Redraws all but the portraits for the selected hero. Without a config row it returns at once and
// leaves the old content standing.
void CharacterUIScreen::UpdateUI() {
    Data::HeroBase* hero = nullptr;
    const Config::HeroBase* row = SelectedRow(&hero);
    if (!row) return;
    const int level = hero->level;
    if (UIText* label = labelName.Get()) label->Text(row->name);
    ShowLevel(UserManager::Instance().Level());
    if (engine::Image* icon = iconMaterial.Get()) {
        ProgressionUI::SetArt(*icon, "EquipIcon", "MaterialIcon_" + std::to_string(row->idMaterial));
    }

    // the totals and the next level's gain
    const int hp = row->GetTotalHp(level);
    const int damage = row->GetTotalDamage(level);
    if (engine::Text* label = labelHpBase.Get()) label->text = std::to_string(hp);
    if (engine::Text* label = labelDmgBase.Get()) label->text = std::to_string(damage);
    // Both strings start empty and are written in any case, so at the maximum level the previous
    // gain is cleared.
    std::string hpBonus;
    std::string damageBonus;
    if (level < row->maxLevel) {
        const int nextHp = row->GetTotalHp(level + 1);
        const int nextDamage = row->GetTotalDamage(level + 1);
        // The gain is the difference of two totals: 500 now and 540 next shows "+40". A next total
        // of 0 shows nothing, as the subtraction would otherwise give "+-500".
        if (nextHp != 0) hpBonus = GameUtil::CreateString("+{0}", nextHp - hp);
        if (nextDamage != 0) damageBonus = GameUtil::CreateString("+{0}", nextDamage - damage);
    }
    if (engine::Text* label = labelHpBonus.Get()) label->text = hpBonus;
    if (engine::Text* label = labelDmgBonus.Get()) label->text = damageBonus;

    UpdateHeroUpgradeRequire();

    // the stats hero levels unlock
    ClearHeroStatsContent();
    const auto* stats = GameConfig::Get<Config::Stats>();
    // The three lists are read in parallel by index, so the shortest sets the count: 5 levels, 5
    // ids and 4 values give 4 lines.
    const std::size_t count =
        std::min({row->listUpgradeLevel.size(), row->listUpgradeStatID.size(), row->listUpgradeStatValue.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // An id without a stat row is skipped, and the lines after it close up.
        const Config::StatBase* stat = stats ? stats->GetData(row->listUpgradeStatID[i]) : nullptr;
        HeroStatUICtrl* line = stat ? CreateHeroStatUICtrl() : nullptr;
        if (!line) continue;
        // The unlock level itself counts as reached: at hero level 10, stats for 5 and 10 are
        // unlocked and one for 15 is not. The description also goes to StatArgument, which
        // prepares the value for it.
        line->InitUI(row->listUpgradeLevel[i], level >= row->listUpgradeLevel[i], stat->des,
                     {EquipInfoUIScreen::StatArgument(stat->des, row->listUpgradeStatValue[i])});
    }
}

// Picks one of three states. With a maximum of 20 and account level 8, a hero at 7 gets the
// button, a hero at 8 is told which account level to reach, and a hero at 20 sees the maximum
// panel. The maximum is tested first, so it wins whatever the account level.
void CharacterUIScreen::UpdateHeroUpgradeRequire() {
    Data::HeroBase* hero = nullptr;
    const Config::HeroBase* row = SelectedRow(&hero);
    if (!row) return;
    const int level = hero->level;
    const int account = UserManager::Instance().Level();
    const bool belowMax = level < row->maxLevel;
    const bool offered = belowMax && level < account;
    if (UIButton* button = buttonUpgrade.Get()) button->gameObject().SetActive(offered);
    if (engine::GameObject* panel = upgradeMax.Get()) panel->SetActive(!belowMax);
    if (engine::GameObject* panel = upgradeReach.Get()) panel->SetActive(belowMax && !offered);
    // Switches the icon's parent, so the well and its count go with it. The icon must therefore
    // stay a direct child of that well.
    if (engine::Image* icon = iconMaterial.Get()) icon->transform().parent()->gameObject().SetActive(offered);
    if (offered) {
        const auto* upgrades = GameConfig::Get<Config::HeroUpgrade>();
        // Costs are stored under the level to be reached: going from 7 to 8 reads row 8. If that
        // row is missing, both costs show as 0.
        const Config::UpgradeBase* next = upgrades ? upgrades->GetData(level + 1) : nullptr;
        if (engine::Text* label = labelRequired.Get()) {
            // Owned against needed, as in "3/10". A shortage does not hide the button.
            label->text = GameUtil::CreateString("{0}/{1}", EquipManager::Instance().GetMaterialCount(row->idMaterial),
                                                 next ? next->materialRequire : 0);
        }
        if (engine::Text* label = labelUpgradePrice.Get()) label->text = std::to_string(next ? next->coinRequire : 0);
    } else if (belowMax) {
        // With hero and account both at 8 this shows 9, the first account level that allows the
        // next upgrade.
        if (UIText* label = labelReach.Get()) label->Text(std::vector<FormatArg>{account + 1});
    }
}

// Redraws only the level line before passing the level on to EquipManager. The upgrade area also
// depends on the account level, but is not redrawn by this method itself.
void CharacterUIScreen::OnLevelUp(int level) {
    ShowLevel(level);
    EquipManager::Instance().OnLevelUp(level);
}

// The hero is looked up at the tap, so the listener stays right when the selection changes. Cost
// and level are not checked here, the result of UpgradeHero is dropped, and nothing is redrawn:
// new values appear when UpdateUI next runs.
void CharacterUIScreen::ButtonUpgradeCallback() {
    Data::HeroBase* hero = nullptr;
    if (SelectedRow(&hero) && hero) (void)EquipManager::Instance().UpgradeHero(hero->id);
}
