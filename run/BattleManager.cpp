/*
 * Joins the battle page to the run and to the account. The page's buttons lead here; Play takes
 * the energy, empties the run record and hands over to LevelManager, while Init decides at launch
 * whether the record holds a run worth resuming. The same Data::Battle record links all steps: the
 * run fills it, ApplyReward pays it out and resets it, and Redraw shows it, so a method that
 * changes what the page shows ends with a Redraw.
 */
#include "run/BattleManager.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/LanguageKey.h"
#include "core/ui/NoticeUIPopup.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "progression/EnergyUIPopup.h"
#include "progression/EquipManager.h"
#include "progression/SaveScope.h"
#include "progression/UserManager.h"
#include "run/LevelManager.h"
#include "run/ui/BattleUIScreen.h"

#include <string>
#include <vector>

namespace {

Data::Battle* Record() { return GameData::Load<Data::Battle>(); }

}  // namespace

// The manager is added to the page's own object, because Awake and Init look for the view there;
// the object is switched on after both components are in place.
BattleManager& BattleManager::Create(engine::Transform& parent) {
    BattleUIScreen& page = BattleUIScreen::Create(parent);
    BattleManager& manager = page.gameObject().AddComponent<BattleManager>();
    page.gameObject().SetActive(true);
    return manager;
}

void BattleManager::Awake() {
    Singleton<BattleManager>::Awake();
    battleUIScreen = gameObject().GetComponent<BattleUIScreen>();
}

void BattleManager::Start() {
    BattleUIScreen* page = battleUIScreen.Get();
    if (!page) return;
    if (UIButton* button = page->buttonPlay.Get()) button->AddListener({this, &BattleManager::PlayGame});
    if (UIButton* button = page->buttonSelect.Get()) button->AddListener({this, &BattleManager::OpenPicker});
    if (UIButton* button = page->buttonReward.Get()) button->AddListener({this, &BattleManager::OpenRewards});
}

void BattleManager::OpenPicker() {
    if (openChapterPicker) openChapterPicker();
}

void BattleManager::OpenRewards() {
    if (openChapterRewards) openChapterRewards();
}

void BattleManager::Init() {
    // Fetches the view when it is still unset, so Init does not depend on Awake having run first.
    if (!battleUIScreen) battleUIScreen = gameObject().GetComponent<BattleUIScreen>();
    if (initChapterScreens) initChapterScreens();
    Redraw();
    Data::Battle* record = Record();
    if (!record) return;
    // A run is worth resuming once a gate beyond room 0 was passed. Passing the gate of the intro
    // room stores room 0, which counts as no progress, so that record is reset without asking.
    if (record->selectRoom <= 0) {
        record->Reset();
        return;
    }
    NoticeUIPopup* notice = PopupManager::Get<NoticeUIPopup>();
    if (!notice) return;
    // both answers given: the notice is answered, never tapped away
    notice->InitUI(
        std::string("label_notice"_key), std::string("notice_resume_previous_progress"_key),
        [] { LevelManager::Instance().ClearBattleData(); }, [] { LevelManager::Instance().ResumeSession(); });
}

void BattleManager::PlayGame() {
    const auto* general = GameConfig::Get<Config::General>();
    // Without the general table the price is 0 and the run costs nothing. With a price of 5,
    // energy of 4 opens the popup and energy of 5 starts the run.
    const int price = general && general->data ? general->data->energyToPlay : 0;
    UserManager& user = UserManager::Instance();
    if (user.EnergyData() < price) {
        if (EnergyUIPopup* popup = PopupManager::Get<EnergyUIPopup>()) popup->Open();
        return;
    }
    if (BattleUIScreen* page = battleUIScreen.Get()) page->TutorialPointerEnable(false);
    if (!user.EnergyData(-price)) return;
    if (auto* account = GameData::Load<Data::User>()) account->firstSession = false;
    // a new run starts from an empty record (whatever an earlier run left in it)
    if (Data::Battle* record = Record()) record->Reset();
    // Called after the reset, because it reads the chapter and the starting coins from that same
    // record; coins of an earlier run would otherwise appear in the new run's counter.
    LevelManager::Instance().OnClickPlayButton(true, true);
}

void BattleManager::SelectChapter(int idChapter) {
    if (Data::Battle* record = Record()) record->selectChapter = idChapter;
    Redraw();
}

void BattleManager::ApplyReward() {
    Data::Battle* record = Record();
    if (!record) return;
    const auto* items = GameConfig::Get<Config::Item>();
    const auto* materials = GameConfig::Get<Config::Material>();

    // inside the run's own scope (the finished record with it) the outermost scope writes, not this one
    const bool outermost = !SaveScope::IsOpen();
    // Opened after the IsOpen test above, which would otherwise find this very scope and never
    // report an outermost one.
    SaveScope together;
    UserManager& user = UserManager::Instance();
    // At the top account level this is refused and returns false, and the rest of the reward is
    // still paid.
    user.ExpData(record->userXp);
    user.CoinData(record->coin);
    // CoinData changes just the stored balance, so the bar's counter is moved by the same amount
    // here.
    user.CoinModifier(record->coin);
    std::vector<Data::ItemBase> newItems;
    for (const int id : record->listItem) {
        if (items && items->GetData(id)) {
            // Each listed id makes its own entry: an id that dropped twice is handed over as two
            // entries, not as one with a count of 2.
            newItems.push_back({id, 1, -1});
        } else {
            engine::Debug::LogError("run reward: item " + std::to_string(id) + " has no row in DataCSV/ItemConfig");
        }
    }
    std::vector<Data::MaterialBase> newMaterials;
    for (const int id : record->listMaterial) {
        if (materials && materials->GetData(id)) {
            newMaterials.push_back({id, 1});
        } else {
            engine::Debug::LogError("run reward: material " + std::to_string(id) +
                                    " has no row in DataCSV/MaterialConfig");
        }
    }
    if (EquipManager* inventory = EquipManager::Existing()) {
        if (!newItems.empty()) inventory->AddListItem(std::move(newItems));
        if (!newMaterials.empty()) inventory->AddListMaterial(newMaterials);
    }
    // Every reward has been read out of the record by now; resetting it earlier would pay nothing.
    // The reset shares the scope with the payout, so the same reward cannot remain in the store
    // beside the paid account.
    record->Reset();
    SaveScope::Save<Data::Battle>();
    SaveScope::Save<Data::User>();
    if (!together.Commit() && outermost) engine::Debug::LogError("run reward: the save store refused the payout");
    Redraw();
}

void BattleManager::TutorialPointerEnable() {
    if (BattleUIScreen* page = battleUIScreen.Get()) page->TutorialPointerEnable(true);
}

void BattleManager::Redraw() {
    BattleUIScreen* page = battleUIScreen.Get();
    const Data::Battle* record = Record();
    if (page && record) page->InitUI(*record);
}
