/*
 * Owns the player's items, materials and hero levels during play, and carries out equipping,
 * upgrading, forging and dismantling on them. Init must run first: it loads the records, repairs
 * impossible slots, numbers the items and connects the pages. After that each change follows one
 * path: find the item by handle, check the rules against the config tables, alter the record, save
 * it, then refresh the pages and badges it affects. Handles identify items because several can
 * share an id and their places in the vector shift. Slot -1 means the bag throughout, and upgrades
 * take effect only through the action passed to the coin payment.
 */
#include "progression/EquipManager.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameMaster.h"
#include "core/GameNotice.h"
#include "core/LanguageKey.h"
#include "core/Rounding.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "engine/core/Debug.h"
#include "progression/CharacterUIScreen.h"
#include "progression/EquipHeroUICtrl.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/ItemQuality.h"
#include "progression/ItemType.h"
#include "progression/SaveScope.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"
#include "services/Tracking.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Talents whose stats the page totals read (flat damage, flat health, the two percents).
constexpr std::array<int, 4> attributeTalents = {1, 2, 10, 11};

const Config::Item* Items() { return GameConfig::Get<Config::Item>(); }

// Null when the table is not loaded or has no such order; EquipItem treats both as a refusal.
const Config::EquipOrderBase* OrderRow(int order) {
    const auto* orders = GameConfig::Get<Config::EquipOrder>();
    return orders ? orders->GetData(order) : nullptr;
}

void ShowMessage(std::string_view key) {
    if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>()) message->InitUI(std::string(key));
}

}  // namespace

// start-up

void EquipManager::Init() {
    // Connects the stored records with the scene. The order matters: records are checked and
    // numbered before any page reads them, and the pages are initialised before totals, weapon and
    // badges are sent out.
    equipData = GameData::Load<Data::Equip>();
    heroData = GameData::Load<Data::Hero>();
    if (!equipData || !heroData || !Items()) {
        engine::Debug::LogError("EquipManager.Init: the equipment and hero records or the item table are not loaded");
        // Both pointers are dropped together even if only one thing was missing, so the null tests
        // in the other methods see one consistent state, and no listeners are added.
        equipData = nullptr;
        heroData = nullptr;
        return;
    }
    // The argument true includes inactive children, so a page that is switched off at start-up is
    // found as well.
    equipHeroUICtrl = GetComponentInChildren<EquipHeroUICtrl>(true);
    equipmentUIScreen = GetComponentInChildren<EquipmentUIScreen>(true);
    characterUIScreen = GetComponentInChildren<CharacterUIScreen>(true);

    // a fresh save: the first hero, and the starting item equipped in the first order (saved by the save-all)
    const auto* heroes = GameConfig::Get<Config::Hero>();
    if (heroes && !heroes->listData.empty() && heroData->SetDefaultHero(heroes->listData.front().id)) {
        equipData->listItem.push_back(Data::ItemBase{1, 1, 0});
    }
    CheckStoredInventory();
    // Comes after the starting item is added, so that it is numbered like the stored ones.
    AssignHandles();

    TalentManager::Instance().onTalentUpgraded.Add({this, &EquipManager::OnTalentUpgraded});
    UserManager::Instance().onLevelUp.Add({this, &EquipManager::OnLevelUp});

    if (EquipmentUIScreen* page = equipmentUIScreen.Get()) page->InitUI();
    if (CharacterUIScreen* page = characterUIScreen.Get()) page->InitUI();
    UpdateAttribute();
    UpdateHeroWeapon();
    UpdateEquipNotice();
    UpdateForgeNotice();
}

// Repairs slots in memory only; the change reaches the save with the next one. Items and materials
// without a row are reported but kept in the record, and code that needs the row passes over them.
void EquipManager::CheckStoredInventory() {
    const auto* materials = GameConfig::Get<Config::Material>();
    const auto* orders = GameConfig::Get<Config::EquipOrder>();
    std::set<int> taken;
    for (Data::ItemBase& item : equipData->listItem) {
        const Config::ItemBase* row = ItemRow(item);
        if (!row) {
            engine::Debug::LogWarning("Data+Equip: item id " + std::to_string(item.id) +
                                      " has no row in the item table; it counts nowhere");
            continue;
        }
        if (item.slot == -1) continue;
        const Config::EquipOrderBase* order = orders ? orders->GetData(item.slot) : nullptr;
        // The insert stands last on purpose: an item of the wrong type fails earlier and does not
        // claim the slot. If two fitting items both have slot 0, the first in the list inserts 0
        // and keeps it; for the second the insert fails and it goes to the bag.
        if (!order || order->itemType != row->type || !taken.insert(item.slot).second) {
            engine::Debug::LogWarning("Data+Equip: item id " + std::to_string(item.id) + " sat in slot " +
                                      std::to_string(item.slot) +
                                      ", which is no free slot of its type; it goes back to the bag");
            item.slot = -1;
        }
    }
    for (const Data::MaterialBase& stack : equipData->listMaterial) {
        if (!materials || !materials->GetData(stack.id)) {
            engine::Debug::LogWarning("Data+Equip: material id " + std::to_string(stack.id) +
                                      " has no row in the material table; it is not shown");
        }
    }
}

// Numbers only items that still have handle 0, the value for "no item", so it can be called
// repeatedly and handles already held by screens keep pointing to the same items.
void EquipManager::AssignHandles() const {
    if (!equipData) return;
    for (Data::ItemBase& item : equipData->listItem) {
        if (item.handle == 0) item.handle = nextHandle++;
    }
}

// inventory

ItemHandle EquipManager::AddItem(Data::ItemBase item) {
    if (!equipData) return 0;
    AssignHandles();
    // Any handle in the passed copy is overwritten, so an item copied from another cannot share
    // its number.
    item.handle = nextHandle++;
    equipData->listItem.push_back(item);
    SaveScope::Save<Data::Equip>();
    AfterInventoryChange();
    return item.handle;
}

// Saves and updates the badges once for the whole batch. The returned handles are in the order of
// the input; without loaded equipment the result is empty.
std::vector<ItemHandle> EquipManager::AddListItem(std::vector<Data::ItemBase> items) {
    std::vector<ItemHandle> handles;
    if (!equipData) return handles;
    AssignHandles();
    for (Data::ItemBase& item : items) {
        item.handle = nextHandle++;
        handles.push_back(item.handle);
        equipData->listItem.push_back(item);
    }
    SaveScope::Save<Data::Equip>();
    AfterInventoryChange();
    return handles;
}

// Takes a signed difference, not a new total: UpgradeItemHandler passes the cost as a negative
// number. Taking from a material of which none is owned does nothing. Callers must have made sure
// that equipData is loaded.
void EquipManager::ChangeMaterial(int idMaterial, int change) {
    if (change <= 0 && equipData->GetMaterialCount(idMaterial) <= 0) return;
    equipData->SetMaterial(Data::MaterialBase{idMaterial, change});
}

void EquipManager::AddMaterial(const Data::MaterialBase& material) {
    if (!equipData) return;
    ChangeMaterial(material.id, material.count);
    SaveScope::Save<Data::Equip>();
    AfterMaterialChange();
}

void EquipManager::AddListMaterial(const std::vector<Data::MaterialBase>& materials) {
    if (!equipData) return;
    for (const Data::MaterialBase& material : materials) ChangeMaterial(material.id, material.count);
    SaveScope::Save<Data::Equip>();
    AfterMaterialChange();
}

// The badges are left out because they depend on items alone; material counts matter only to the
// two pages' displays.
void EquipManager::AfterMaterialChange() {
    if (CharacterUIScreen* page = characterUIScreen.Get()) page->UpdateHeroUpgradeRequire();
    if (EquipmentUIScreen* page = equipmentUIScreen.Get()) page->UpdateMaterialUI();
}

void EquipManager::AfterInventoryChange() {
    UpdateEquipNotice();
    UpdateForgeNotice();
}

// The pointer leads into the inventory vector and is invalid after an item is added or removed.
// Keep the handle across such changes and look it up again.
Data::ItemBase* EquipManager::FindItem(ItemHandle handle) const {
    if (!equipData || handle == 0) return nullptr;
    const auto it = std::find_if(equipData->listItem.begin(), equipData->listItem.end(),
                                 [handle](const Data::ItemBase& item) { return item.handle == handle; });
    return it == equipData->listItem.end() ? nullptr : &*it;
}

const Config::ItemBase* EquipManager::ItemRow(const Data::ItemBase& item) { return ItemRow(item.id); }

const Config::ItemBase* EquipManager::ItemRow(int itemId) {
    const Config::Item* items = Items();
    return items ? items->GetData(itemId) : nullptr;
}

// An unknown quality gives 0, which any level from 0 up has already reached, so NextItemUpgrade
// offers nothing for it.
int EquipManager::ItemMaxLevel(const Config::ItemBase& row) {
    const auto* qualities = GameConfig::Get<Config::EquipQuality>();
    const Config::EquipQualityBase* quality = qualities ? qualities->GetData(row.quality) : nullptr;
    return quality ? quality->maxLevel : 0;
}

int EquipManager::GetMaterialCount(int idMaterial) const {
    return equipData ? equipData->GetMaterialCount(idMaterial) : 0;
}

// what the run reads

int EquipManager::GetEquipStatValue(int idStat) const {
    // Adds up one stat over the worn items. An item can contribute twice, through its base stat
    // and through its extra list. The sum is kept in 64 bits and clamped to int at the end, so
    // large values cannot wrap on the way.
    if (!equipData) return 0;
    std::int64_t sum = 0;
    for (const Data::ItemBase& item : equipData->listItem) {
        if (item.slot == -1) continue;
        const Config::ItemBase* row = ItemRow(item);
        if (!row) continue;
        if (row->statBaseID == idStat) {
            // Level 1 gives the plain base value and each further level adds one step: base 10
            // with 3 per level is 10 + 3 * 3 = 19 at level 4. The cast makes the multiplication
            // 64-bit too.
            sum += row->statBaseValue + (static_cast<std::int64_t>(item.level) - 1) * row->statBaseValuePerLevel;
        }
        const std::size_t count = std::min(row->listStatID.size(), row->listStatValue.size());
        for (std::size_t j = 0; j < count; ++j) {
            if (row->listStatID[j] == idStat) sum += row->listStatValue[j];
        }
    }
    return Rounding::ClampToInt(sum);
}

std::vector<std::unique_ptr<Config::AbilityBase>> EquipManager::GetListEquipAbilityID() const {
    // Makes new ability objects on each call and hands them to the caller. Nothing is merged, so
    // two worn items with the same ability yield two objects; ids for which none can be created
    // are left out.
    std::vector<std::unique_ptr<Config::AbilityBase>> abilities;
    if (!equipData) return abilities;
    for (const Data::ItemBase& item : equipData->listItem) {
        if (item.slot == -1) continue;
        const Config::ItemBase* row = ItemRow(item);
        if (!row) continue;
        for (const int id : row->listAbilityID) {
            if (auto ability = GameMaster::CreateInstanceAbilityClass(id)) abilities.push_back(std::move(ability));
        }
    }
    return abilities;
}

// The result is matched against the model names in EquipHeroUICtrl, which are idUnique values as
// text. It is empty when no weapon is worn, and then no model is shown.
std::string EquipManager::GetHeroWeaponName() const {
    if (!equipData) return {};
    for (const Data::ItemBase& item : equipData->listItem) {
        const Config::ItemBase* row = ItemRow(item);
        if (row && item.slot != -1 && row->type == static_cast<int>(ItemType::Weapon)) {
            return std::to_string(row->idUnique);
        }
    }
    return {};
}

// equip

bool EquipManager::EquipItem(ItemHandle handle, int order) {
    Data::ItemBase* item = FindItem(handle);
    const Config::ItemBase* row = item ? ItemRow(*item) : nullptr;
    const Config::EquipOrderBase* orderRow = OrderRow(order);
    // Everything is checked before anything changes, so a refusal leaves the record and the save
    // as they were. An item worn elsewhere must be taken off first.
    if (!item || !row || !orderRow || item->slot != -1 || orderRow->itemType != row->type) {
        engine::Debug::LogWarning("EquipManager.EquipItem: refused (no such bag item, or order " +
                                  std::to_string(order) + " takes another type)");
        return false;
    }
    for (Data::ItemBase& other : equipData->listItem) {
        // The former holder goes back to the bag before the new item gets the slot; the other way
        // round, this loop would throw the new item out as well.
        if (other.slot == order) other.slot = -1;
    }
    item->slot = order;
    SaveScope::Save<Data::Equip>();
    Tracking::LogEventML_EquipFullSlot();
    UpdateEquippedUI();
    // Called for any slot, not just the weapon's: the name is worked out anew from all worn items,
    // so no case has to be told apart.
    UpdateHeroWeapon();
    UpdateNotice();
    return true;
}

// Returns false without saving when the item is unknown or already in the bag.
bool EquipManager::UnequipItem(ItemHandle handle) {
    Data::ItemBase* item = FindItem(handle);
    if (!item || item->slot == -1) return false;
    item->slot = -1;
    SaveScope::Save<Data::Equip>();
    UpdateEquippedUI();
    UpdateHeroWeapon();
    UpdateNotice();
    return true;
}

// upgrades

const Config::UpgradeBase* EquipManager::NextItemUpgrade(const Data::ItemBase& item) const {
    // The table is keyed by the level to be reached. With a cap of 5, an item at level 4 gets row
    // 5 and one at level 5 gets null. Screens use the same answer to show or hide the upgrade
    // button.
    const Config::ItemBase* row = ItemRow(item);
    if (!row || item.level >= ItemMaxLevel(*row)) return nullptr;
    const auto* upgrades = GameConfig::Get<Config::EquipUpgrade>();
    return upgrades ? upgrades->GetData(item.level + 1) : nullptr;
}

const Config::UpgradeBase* EquipManager::NextHeroUpgrade(const Data::HeroBase& hero) const {
    const auto* heroes = GameConfig::Get<Config::Hero>();
    const Config::HeroBase* row = heroes ? heroes->GetData(hero.id) : nullptr;
    // A hero is held back by its own maximum and by the account level. With a maximum of 20 and
    // account level 7, a hero at level 7 must wait; at account level 8 it gets row 8.
    if (!row || hero.level >= row->maxLevel || hero.level >= UserManager::Instance().Level()) return nullptr;
    const auto* upgrades = GameConfig::Get<Config::HeroUpgrade>();
    return upgrades ? upgrades->GetData(hero.level + 1) : nullptr;
}

EquipManager::Upgrade EquipManager::UpgradeItem(ItemHandle handle) {
    const Data::ItemBase* item = FindItem(handle);
    const Config::UpgradeBase* upgrade = item ? NextItemUpgrade(*item) : nullptr;
    if (!upgrade) {
        engine::Debug::LogWarning("EquipManager.UpgradeItem: refused (no such item, at its cap, or no upgrade row)");
        return Upgrade::Refused;
    }
    // The row needs no test, since NextItemUpgrade would have returned null without it.
    const int material = ItemRow(*item)->idMaterial;
    if (GetMaterialCount(material) < upgrade->materialRequire) {
        ShowMessage("notice_not_enough_material"_key);
        return Upgrade::NotEnoughMaterial;
    }
    const int quantify = upgrade->materialRequire;
    const engine::Ref<EquipManager> self(this);
    // The payment decides when the action runs, so it carries the handle and plain numbers instead
    // of pointers that could be stale by then. The reference to the manager is tested for the same
    // reason.
    return PayUpgrade(upgrade->coinRequire, [self, handle, material, quantify] {
        if (EquipManager* manager = self.Get()) manager->UpgradeItemHandler(handle, material, quantify);
    });
}

void EquipManager::UpgradeItemHandler(ItemHandle handle, int idMaterial, int quantify) {
    // Looks the item up and checks its cap again, because either may have changed since the
    // payment was started. The cost is the one captured at that time.
    Data::ItemBase* item = FindItem(handle);
    if (!item || !NextItemUpgrade(*item)) return;
    ChangeMaterial(idMaterial, -quantify);
    item->level += 1;
    // Remembered before the screens are refreshed, so the item pointer is not needed after that.
    const bool equipped = item->slot != -1;
    SaveScope::Save<Data::Equip>();
    if (EquipInfoUIScreen* detail = PopupManager::Get<EquipInfoUIScreen>()) detail->RefreshUI();
    if (equipped) UpdateEquippedUI();
    if (EquipmentUIScreen* page = equipmentUIScreen.Get()) page->UpdateMaterialUI();
    Tracking::LogEventML_EquipUpgrade();
}

EquipManager::Upgrade EquipManager::UpgradeHero(int heroId) {
    Data::HeroBase* hero = heroData ? heroData->GetHero(heroId) : nullptr;
    const Config::UpgradeBase* upgrade = hero ? NextHeroUpgrade(*hero) : nullptr;
    if (!upgrade) {
        engine::Debug::LogWarning(
            "EquipManager.UpgradeHero: refused (no such hero, at its maximum or the account "
            "level, or no upgrade row)");
        return Upgrade::Refused;
    }
    // Table and row are known to exist at this point, because NextHeroUpgrade has just read both
    // for the same hero.
    const int material = GameConfig::Get<Config::Hero>()->GetData(heroId)->idMaterial;
    if (GetMaterialCount(material) < upgrade->materialRequire) {
        ShowMessage("notice_not_enough_material"_key);
        return Upgrade::NotEnoughMaterial;
    }
    const int quantify = upgrade->materialRequire;
    const engine::Ref<EquipManager> self(this);
    return PayUpgrade(upgrade->coinRequire, [self, heroId, material, quantify] {
        if (EquipManager* manager = self.Get()) manager->UpgradeHeroHandler(heroId, material, quantify);
    });
}

// Translates the payment's answer into the upgrade's own result.
EquipManager::Upgrade EquipManager::PayUpgrade(int price, std::function<void()> apply) {
    switch (UserManager::Instance().PayCoins(price, std::move(apply))) {
        case UserManager::Payment::Paid:
            return Upgrade::Upgraded;
        case UserManager::Payment::TopUpOffered:
            return Upgrade::TopUpOffered;
        case UserManager::Payment::Refused:
            break;
    }
    return Upgrade::Refused;
}

void EquipManager::UpgradeHeroHandler(int heroId, int idMaterial, int quantify) {
    Data::HeroBase* hero = heroData ? heroData->GetHero(heroId) : nullptr;
    if (!hero || !NextHeroUpgrade(*hero)) return;
    // The material is in the equipment record and the level in the hero record; the scope has them
    // committed together, so that one is not stored without the other.
    SaveScope together;
    ChangeMaterial(idMaterial, -quantify);
    SaveScope::Save<Data::Equip>();
    hero->level += 1;
    SaveScope::Save<Data::Hero>();
    (void)together.Commit();
    if (EquipmentUIScreen* page = equipmentUIScreen.Get()) page->UpdateMaterialUI();
    if (CharacterUIScreen* page = characterUIScreen.Get()) page->UpdateUI();
    // The hero's level feeds base health and damage, so the totals on the equipment page have to
    // follow.
    UpdateAttribute();
}

// forge and dismantle

int EquipManager::CountInBag(int itemId) const {
    // Copies being worn are not counted: two in the bag and one in a slot make 2, which is not
    // enough for the forge. Callers test equipData first.
    return static_cast<int>(
        std::count_if(equipData->listItem.begin(), equipData->listItem.end(),
                      [itemId](const Data::ItemBase& i) { return i.slot == -1 && i.id == itemId; }));
}

// One rule for forging and dismantling: a known item, in the bag, of a quality no higher than
// maxForgeQuality.
bool EquipManager::IsForgeable(const Data::ItemBase& item) const {
    const Config::ItemBase* row = ItemRow(item);
    return row && item.slot == -1 && row->quality <= maxForgeQuality;
}

std::vector<ItemHandle> EquipManager::GetForgeCandidates() const {
    std::vector<ItemHandle> candidates;
    if (!equipData) return candidates;
    AssignHandles();
    for (const Data::ItemBase& item : equipData->listItem) {
        // Lists every copy, not one per group: four bag items of id 4 give four handles, while two
        // of id 7 give none.
        if (IsForgeable(item) && CountInBag(item.id) >= 3) candidates.push_back(item.handle);
    }
    return candidates;
}

ItemHandle EquipManager::Forge(const std::array<ItemHandle, 3>& queue) {
    std::array<Data::ItemBase*, 3> items{};
    for (std::size_t i = 0; i < queue.size(); ++i) items[i] = FindItem(queue[i]);
    // Without this test, one item queued three times would pass the check on ids and be forged
    // with itself.
    const bool distinct = queue[0] != queue[1] && queue[0] != queue[2] && queue[1] != queue[2];
    const bool valid = distinct && std::all_of(items.begin(), items.end(), [&](const Data::ItemBase* item) {
                           // The null test comes first and the first entry is checked first, so
                           // items[0] is known to exist by the time its id is compared. The next
                           // condition relies on valid in the same way.
                           return item && IsForgeable(*item) && item->id == items[0]->id;
                       });
    if (!valid || !ItemRow(items[0]->id + 1)) {
        engine::Debug::LogWarning(
            "EquipManager.Forge: refused (the forge takes three distinct bag items of one id "
            "whose next quality has a row)");
        return 0;
    }
    // The first queued item becomes the result and keeps its handle and level; the other two are
    // used up. The next quality is the next id, so three items of id 12 leave one of id 13.
    const ItemHandle forged = queue[0];
    items[0]->id += 1;
    // Removal goes by handle, and only after the id was raised, because erasing shifts the vector
    // and the pointers in items can no longer be used.
    std::erase_if(equipData->listItem,
                  [&](const Data::ItemBase& item) { return item.handle == queue[1] || item.handle == queue[2]; });
    SaveScope::Save<Data::Equip>();
    AfterInventoryChange();
    return forged;
}

std::vector<ItemHandle> EquipManager::GetDismantleCandidates() const {
    std::vector<ItemHandle> candidates;
    if (!equipData) return candidates;
    AssignHandles();
    for (const Data::ItemBase& item : equipData->listItem) {
        if (IsForgeable(item)) candidates.push_back(item.handle);
    }
    return candidates;
}

std::array<RewardData, 2> EquipManager::DismantleReward(const Data::ItemBase& item) {
    // Always two entries, material first and coins second, which Dismantle relies on by index.
    // Without an item or quality row both quantities stay 0.
    std::array<RewardData, 2> reward{RewardData{GoodsType::Material, 0, 0}, RewardData{GoodsType::Coin, 0, 0}};
    const Config::ItemBase* row = ItemRow(item);
    const auto* qualities = GameConfig::Get<Config::EquipQuality>();
    const Config::EquipQualityBase* quality = row && qualities ? qualities->GetData(row->quality) : nullptr;
    if (!quality) return reward;
    reward[0] = RewardData{GoodsType::Material, row->idMaterial, quality->material};
    reward[1] = RewardData{GoodsType::Coin, 0, quality->coin};
    return reward;
}

bool EquipManager::Dismantle(ItemHandle handle) {
    const Data::ItemBase* item = FindItem(handle);
    if (!item || !IsForgeable(*item)) {
        engine::Debug::LogWarning("EquipManager.Dismantle: refused (no such bag item of a quality that breaks up)");
        return false;
    }
    // Worked out before the item is erased, since the pointer to it is no longer valid afterwards.
    const std::array<RewardData, 2> reward = DismantleReward(*item);
    UserManager& user = UserManager::Instance();
    {
        // The lost item, the gained material and the coins are saved as one step; the block ends
        // the scope before any screen or badge is updated.
        SaveScope together;
        std::erase_if(equipData->listItem, [handle](const Data::ItemBase& i) { return i.handle == handle; });
        ChangeMaterial(reward[0].idGoods, reward[0].quantity);
        SaveScope::Save<Data::Equip>();
        user.CoinData(reward[1].quantity);
        (void)together.Commit();
    }
    user.CoinModifier(reward[1].quantity);
    AfterMaterialChange();
    UpdateNotice();
    return true;
}

// page and badges

EquipManager::Attribute EquipManager::ComputeAttribute() const {
    const auto* heroes = GameConfig::Get<Config::Hero>();
    const Data::HeroBase* hero = heroData ? heroData->GetHero() : nullptr;
    const Config::HeroBase* row = hero && heroes ? heroes->GetData(hero->id) : nullptr;
    // Without a hero or its row the base is 0, and the totals come from equipment and talents
    // alone.
    const float h = row ? static_cast<float>(row->GetTotalHp(hero->level)) : 0.0f;
    const float d = row ? static_cast<float>(row->GetTotalDamage(hero->level)) : 0.0f;
    const TalentManager& talents = TalentManager::Instance();
    // Here e sums a stat over the worn items and t reads the same kind of stat id from the
    // talents.
    const auto e = [this](int id) { return static_cast<float>(GetEquipStatValue(id)); };
    const auto t = [&talents](int id) { return static_cast<float>(talents.GetStatValue(id)); };
    const auto trunc = [](float value) { return std::trunc(value); };
    // Single precision, truncated where the page has always truncated; the run sums in integers of its own.
    const float hp = (1 + e(16) / 100) * (h + t(15) + e(15) + trunc(h / 100 * t(40)) + trunc(e(15) / 100 * t(41)));
    // Built like the health above: talent percents apply to the hero's and the equipment's share
    // separately, each truncated, then the equipment percent scales the whole. With d 200, t(1)
    // 20, e(1) 55, t(40) 10, t(41) 10 and e(2) 10, the sum is 200 + 20 + 55 + 20 + 5 = 300, and
    // times 1.1 that is 330.
    const float damage = (1 + e(2) / 100) * (d + t(1) + e(1) + trunc(d / 100 * t(40)) + trunc(e(1) / 100 * t(41)));
    return {Rounding::TruncateToInt(hp), Rounding::TruncateToInt(damage)};
}

void EquipManager::UpdateAttribute() {
    const Attribute totals = ComputeAttribute();
    if (EquipmentUIScreen* page = equipmentUIScreen.Get()) page->UpdateAttribute(totals.hp, totals.damage);
}

void EquipManager::UpdateHeroWeapon() {
    if (EquipHeroUICtrl* preview = equipHeroUICtrl.Get()) preview->SetHeroWeapon(GetHeroWeaponName());
}

void EquipManager::UpdateEquipNotice() {
    // Reset on each pass, so it ends as -1 unless some empty slot can be filled right now.
    firstEquipSlotNotice = -1;
    const auto* types = GameConfig::Get<Config::EquipType>();
    if (!equipData || !types) return;
    for (const Config::EquipTypeBase& type : types->listData) {
        for (const int order : type.listSlot) {
            // The type table counts slots from 1, items from 0: entry 1 is slot 0 and drives the
            // badge "Equip0".
            const int slot = order - 1;
            const bool occupied = std::any_of(equipData->listItem.begin(), equipData->listItem.end(),
                                              [slot](const Data::ItemBase& item) { return item.slot == slot; });
            bool state = false;
            // Only an empty slot can raise a badge; a better item waiting for an occupied slot
            // does not. One bag item raises the badge of every empty slot of its type.
            if (!occupied) {
                state = std::any_of(equipData->listItem.begin(), equipData->listItem.end(),
                                    [&type](const Data::ItemBase& item) {
                                        const Config::ItemBase* row = ItemRow(item);
                                        return item.slot == -1 && row && row->type == type.itemType;
                                    });
                // Keeps the first match in table order, which need not be the lowest slot number.
                if (state && firstEquipSlotNotice < 0) firstEquipSlotNotice = slot;
            }
            // Sent for false as well, since that is what clears a badge raised earlier.
            GameNotice::Notify("Equip" + std::to_string(slot), state);
        }
    }
}

// Uses the same test as GetForgeCandidates, so the badge is on exactly when that list would not be
// empty. Without loaded equipment it is switched off.
void EquipManager::UpdateForgeNotice() {
    bool state = false;
    if (equipData) {
        state = std::any_of(equipData->listItem.begin(), equipData->listItem.end(), [this](const Data::ItemBase& item) {
            return IsForgeable(item) && CountInBag(item.id) >= 3;
        });
    }
    GameNotice::Notify("Forge", state);
}

void EquipManager::UpdateNotice() {
    UpdateEquipNotice();
    UpdateForgeNotice();
}

void EquipManager::UpdateEquippedUI() {
    if (EquipmentUIScreen* page = equipmentUIScreen.Get()) page->UpdateEquippedUI();
}

void EquipManager::OnLevelUp(int /*level*/) {
    // The account level caps hero upgrades in NextHeroUpgrade, so a level-up can open one; it does
    // not enter the totals, which are left alone.
    if (CharacterUIScreen* page = characterUIScreen.Get()) page->UpdateHeroUpgradeRequire();
}

void EquipManager::OnTalentUpgraded(int id, int /*level*/) {
    // Other talents do not affect the page totals, so the sums over the inventory are spared for
    // them.
    if (std::find(attributeTalents.begin(), attributeTalents.end(), id) != attributeTalents.end()) UpdateAttribute();
}
