/*
 * Connects the progression screens and managers to the game. RegisterProgression records component
 * fields, a scene builder, start-up steps, gem hooks and developer entries; BuildProgression later
 * creates the objects they work on. The registered callbacks look up their manager or popup when
 * they run, because registration comes before the scene is built. The developer entries share one
 * route: refill the save with sample data, show a page and the currency bar, then open a screen
 * where one is wanted.
 */
#include "progression/ProgressionScene.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UIText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/CharacterUIScreen.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/DismantleUIScreen.h"
#include "progression/EnergyUIPopup.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/EquipManager.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/ForgeSuccessUIScreen.h"
#include "progression/ForgeUIScreen.h"
#include "progression/HeroStatUICtrl.h"
#include "progression/HeroUICtrl.h"
#include "progression/ItemUICtrl.h"
#include "progression/MaterialInfoUIPopup.h"
#include "progression/MaterialUICtrl.h"
#include "progression/TalentManager.h"
#include "progression/TalentUIScreen.h"
#include "progression/TweenUICtrl.h"
#include "progression/TweenUIManager.h"
#include "progression/UserManager.h"

#include <vector>

namespace {

// Lists the parts of each card type by name. The content a card shows, such as ItemUICtrl's handle
// or MaterialUICtrl's stack, is not registered; a card receives it through InitUI.
void RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ItemUICtrl>("ItemUICtrl")
        .Field("itemCard", &ItemUICtrl::itemCard)
        .Field("itemIcon", &ItemUICtrl::itemIcon)
        .Field("labelLevel", &ItemUICtrl::labelLevel)
        .Field("buttonUI", &ItemUICtrl::buttonUI)
        .Field("itemBorder", &ItemUICtrl::itemBorder)
        .Field("panelLocked", &ItemUICtrl::panelLocked)
        .Field("panelDisable", &ItemUICtrl::panelDisable)
        .Field("itemUIEffect", &ItemUICtrl::itemUIEffect);
    ComponentRegistry::Register<MaterialUICtrl>("MaterialUICtrl")
        .Field("buttonUI", &MaterialUICtrl::buttonUI)
        .Field("materialIcon", &MaterialUICtrl::materialIcon)
        .Field("labelQuantify", &MaterialUICtrl::labelQuantify)
        .Field("itemBorder", &MaterialUICtrl::itemBorder);
    ComponentRegistry::Register<HeroUICtrl>("HeroUICtrl")
        .Field("iconHero", &HeroUICtrl::iconHero)
        .Field("panelDisable", &HeroUICtrl::panelDisable)
        .Field("panelSelected", &HeroUICtrl::panelSelected)
        .Field("buttonHero", &HeroUICtrl::buttonHero);
    ComponentRegistry::Register<HeroStatUICtrl>("HeroStatUICtrl")
        .Field("labelLevel", &HeroStatUICtrl::labelLevel)
        .Field("labelStat", &HeroStatUICtrl::labelStat)
        .Field("iconChecked", &HeroStatUICtrl::iconChecked)
        .Field("panelDisable", &HeroStatUICtrl::panelDisable);
    ComponentRegistry::Register<TweenUICtrl>("TweenUICtrl")
        .Field("icon", &TweenUICtrl::icon)
        .Field("posCurve", &TweenUICtrl::posCurve)
        .Field("scaleCurve", &TweenUICtrl::scaleCurve);
}

// The wallet, the inventory and the talents the developer view's pages show: a player some runs in. They go into
// the running save (the developer view runs on a throw-away --save-dir).
void FillSamples() {
    Data::User* user = GameData::Load<Data::User>();
    Data::Talent* talent = GameData::Load<Data::Talent>();
    Data::Hero* hero = GameData::Load<Data::Hero>();
    EquipManager& inventory = EquipManager::Instance();
    // Checked before the first write, so the samples go in as a whole or not at all.
    if (!user || !talent || !hero || !inventory.equipData) return;
    user->level = 12;
    user->exp = 40;
    user->coin = 8450;
    user->gem = 320;
    user->energy = 14;
    // The lines above write to the user record directly, past the manager, so its Init has to
    // follow them.
    UserManager::Instance().Init();
    talent->listData = {{1, 6}, {2, 4}, {3, 2}, {5, 1}, {10, 1}};
    if (Data::HeroBase* selected = hero->GetHero()) selected->level = 9;
    // Every developer entry runs this function again, so the list is emptied first; otherwise a
    // second visit would add the same fifteen items to the first ones.
    inventory.equipData->listItem.clear();
    // The last number is the slot an item is worn in, with -1 for the bag: the Epic ring {58, 9,
    // 2} sits in slot 2, the one the EquipInfoUIScreen entry opens. The three entries with id 55
    // are what the two forge entries rely on.
    inventory.AddListItem({{4, 12, 0},    // Epic bow
                           {28, 7, 1},    // Epic armour
                           {58, 9, 2},    // Epic ring
                           {63, 4, 3},    // Rare ring
                           {87, 6, 4},    // Rare gloves
                           {112, 5, -1},  // Epic boots, in the bag
                           {55, 1, -1},
                           {55, 3, -1},
                           {55, 2, -1},  // three Common rings to forge
                           {62, 1, -1},
                           {70, 8, -1},
                           {8, 3, -1},
                           {13, 1, -1},
                           {26, 2, -1},
                           {110, 1, -1}});
    inventory.equipData->listMaterial.clear();
    inventory.AddListMaterial({{1, 14}, {2, 6}, {3, 31}, {4, 3}, {5, 9}, {6, 18}});
    // The refreshes wait until wallet, talents, items and materials are all in place, so no page
    // is drawn from a half-filled save. A page that does not exist is skipped.
    if (TalentUIScreen* page = TalentManager::Instance().talentUIScreen.Get()) page->UpdateTalentUI(-1);
    if (EquipmentUIScreen* page = inventory.equipmentUIScreen.Get()) page->InitUI();
    if (CharacterUIScreen* page = inventory.characterUIScreen.Get()) page->UpdateUI();
    inventory.UpdateAttribute();
    inventory.UpdateHeroWeapon();
    inventory.UpdateNotice();
}

// Fills the data before activating the page, so the page comes up with the samples already there.
// A null page is allowed and leaves just the currency bar, as the CurrencyUIPanel and
// EnergyUIPopup entries want.
void ShowPage(engine::Behaviour* page) {
    FillSamples();
    if (page) page->gameObject().SetActive(true);
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Open();
}

void AddDeveloperEntries() {
    // The page is looked up inside the lambda, when the entry is chosen. At registration there is
    // no scene yet, so a pointer taken here would have nothing to point to.
    DeveloperView::Add("TalentUIScreen", [] { ShowPage(TalentManager::Instance().talentUIScreen.Get()); });
    DeveloperView::Add("EquipmentUIScreen", [] { ShowPage(EquipManager::Instance().equipmentUIScreen.Get()); });
    DeveloperView::Add("CharacterUIScreen", [] { ShowPage(EquipManager::Instance().characterUIScreen.Get()); });
    DeveloperView::Add("CurrencyUIPanel", [] { ShowPage(nullptr); });
    DeveloperView::Add("EquipInfoUIScreen", [] {
        ShowPage(EquipManager::Instance().equipmentUIScreen.Get());
        if (auto* detail = PopupManager::Get<EquipInfoUIScreen>()) detail->InitUI(2);  // the first ring slot
    });
    DeveloperView::Add("ForgeUIScreen", [] {
        ShowPage(EquipManager::Instance().equipmentUIScreen.Get());
        ForgeUIScreen* forge = PopupManager::Get<ForgeUIScreen>();
        if (!forge) return;
        forge->Open();
        // two of the three rings placed
        int placed = 0;
        // Walks a copy of the list, so the loop stays valid even if the callback rebuilds or
        // reorders the screen's own list. A card that has gone by then gives null and is passed
        // over.
        for (const auto& ref : std::vector(forge->listItemUICtrl)) {
            ItemUICtrl* card = ref.Get();
            const Data::ItemBase* item = card ? card->Item() : nullptr;
            // Of the three sample rings with id 55 the first two met are placed; the third fails
            // the placed < 2 test and stays in the list.
            if (item && item->id == 55 && placed < 2) {
                forge->ItemUICtrlCallback(*card);
                ++placed;
            }
        }
    });
    DeveloperView::Add("ForgeSuccessUIScreen", [] {
        ShowPage(EquipManager::Instance().equipmentUIScreen.Get());
        EquipManager& inventory = EquipManager::Instance();
        const std::vector<ItemHandle> rings = inventory.GetForgeCandidates();
        // Forge is given exactly three handles taken by index, so fewer than three candidates must
        // end the entry here.
        if (rings.size() < 3) return;
        const ItemHandle forged = inventory.Forge({rings[0], rings[1], rings[2]});
        // Handle 0 means no item, so the success popup opens only when the forge has produced one.
        if (auto* success = PopupManager::Get<ForgeSuccessUIScreen>(); success && forged) success->InitUI(forged);
    });
    DeveloperView::Add("DismantleUIScreen", [] {
        ShowPage(EquipManager::Instance().equipmentUIScreen.Get());
        DismantleUIScreen* dismantle = PopupManager::Get<DismantleUIScreen>();
        if (!dismantle) return;
        dismantle->Open();
        // front() on an empty vector is undefined, hence the test before the first card is picked.
        if (!dismantle->listItemUICtrl.empty()) {
            if (ItemUICtrl* card = dismantle->listItemUICtrl.front().Get()) dismantle->ItemUICtrlCallback(*card);
        }
    });
    DeveloperView::Add("MaterialInfoUIPopup", [] {
        ShowPage(EquipManager::Instance().equipmentUIScreen.Get());
        // The same id and quantity as the sample stack {3, 31}, so the popup agrees with the
        // inventory behind it.
        if (auto* popup = PopupManager::Get<MaterialInfoUIPopup>()) popup->InitUI(3, 31);
    });
    DeveloperView::Add("EnergyUIPopup", [] {
        ShowPage(nullptr);
        if (auto* popup = PopupManager::Get<EnergyUIPopup>()) popup->Open();
    });
    DeveloperView::Add("TweenUIManager", [] {
        ShowPage(EquipManager::Instance().equipmentUIScreen.Get());
        UserManager& user = UserManager::Instance();
        user.CoinData(400);  // the stored coins first; the icons move the shown number
        TweenUIManager::Instance().Tween(GoodsType::Coin, 400, {360, 640, 0});
        user.GemData(30);
        TweenUIManager::Instance().Tween(GoodsType::Gem, 30, {360, 500, 0});
    });
}

}  // namespace

// Creates the progression objects in the given scene. UserManager is made on both paths; the
// talent and equipment managers sit on the holders of their pages when the UI exists, and on plain
// objects when it does not.
void BuildProgression(engine::Scene& scene) {
    // Set before any object is created, so code reached during the build that asks for the current
    // scene gets this one.
    engine::Scene::SetCurrent(&scene);
    scene.CreateGameObject("UserManager").AddComponent<UserManager>();
    engine::RectTransform* home = UIRoot::Layer(UILayer::Home);
    engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens);
    engine::RectTransform* popups = UIRoot::Layer(UILayer::Popups);
    engine::RectTransform* top = UIRoot::Layer(UILayer::Top);
    // One missing layer is enough to drop the whole UI: the pages, screens and popups below
    // dereference all four pointers without further tests.
    if (!home || !screens || !popups || !top) {
        // no UI (a scene without the screen framework): the managers alone
        scene.CreateGameObject("TalentManager").AddComponent<TalentManager>();
        scene.CreateGameObject("EquipManager").AddComponent<EquipManager>();
        return;
    }
    // the managers hold their pages, which the home pager shows
    engine::RectTransform& talents = UIFactory::Rect("TalentManager", *home, Placement::Fill());
    TalentUIScreen::Create(talents);
    // The manager joins the holder after its page was created, so the page is already there when
    // the manager starts. The equipment holder keeps the same order, with both of its pages first.
    talents.gameObject().AddComponent<TalentManager>();
    engine::RectTransform& equipment = UIFactory::Rect("EquipManager", *home, Placement::Fill());
    EquipmentUIScreen::Create(equipment);
    CharacterUIScreen::Create(equipment);
    equipment.gameObject().AddComponent<EquipManager>();
    // The bar starts closed; in the developer view ShowPage opens it.
    CurrencyUIPanel::Create(*home).Close();

    EquipInfoUIScreen::Create(*screens);
    ForgeUIScreen::Create(*screens);
    DismantleUIScreen::Create(*screens);
    EnergyUIPopup::Create(*popups);
    MaterialInfoUIPopup::Create(*popups);
    ForgeSuccessUIScreen::Create(*popups);
    TweenUIManager::Create(*top);
}

// Only stores functions and creates no game objects, so it can run before the scene. The managers
// are reached through Instance() inside the lambdas, at the time a step or hook is called.
void RegisterProgression() {
    RegisterComponents();
    AddSceneBuilder(BuildProgression);
    StartupHooks::Set(StartupStep::UserManagerInit, [] { UserManager::Instance().Init(); });
    StartupHooks::Set(StartupStep::TalentManagerInit, [] { TalentManager::Instance().Init(); });
    StartupHooks::Set(StartupStep::EquipManagerInit, [] { EquipManager::Instance().Init(); });
    GameHooks::gems = [] { return UserManager::Instance().GemData(); };
    GameHooks::changeGems = [](int change) {
        UserManager& user = UserManager::Instance();
        // GemModifier runs only if GemData(change) returned true, so a change the wallet turns
        // down is not passed on.
        if (user.GemData(change)) user.GemModifier(change);
    };
    AddDeveloperEntries();
}
