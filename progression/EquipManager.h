#pragma once
// The player's equipment inventory and materials (Data::Equip), the equipped items, item and hero upgrades, forging
// and dismantling, the stat sums of the equipped items by stat id and the abilities they give (both read by the
// run when it spawns the hero), the equipment page's totals, the badges of the equipment page and the forge, and
// the weapon on the hero preview. Runs, chests, rewards and the tutorial add items and materials only here.
//
// Items keep identity: every owned item carries a handle that the inventory hands out, and the screens, the forge,
// the dismantle and the selection name items by handle, so identical copies stay three items. An ItemBase pointer
// from FindItem is valid until the list changes. Stored items or materials whose id has no table row stay in the
// record but count nowhere (one log line at load); a stored slot that is no equip order of the item's type, or
// that another item holds already, is emptied at load.
// The limits hold here, not only on the buttons: no upgrade beyond the item's quality cap, no hero level beyond its
// maximum or the account level, no equip into a slot of another type. A payment is written together with what it
// bought.

#include "core/RewardData.h"
#include "core/Singleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CharacterUIScreen;
class EquipHeroUICtrl;
class EquipmentUIScreen;
namespace Config {
struct AbilityBase;
struct ItemBase;
struct UpgradeBase;
}  // namespace Config
namespace Data {
struct Equip;
struct Hero;
struct HeroBase;
struct ItemBase;
struct MaterialBase;
}  // namespace Data

using ItemHandle = std::uint32_t;  // 0 = no item

class EquipManager : public Singleton<EquipManager> {
public:
    // The first equip order whose slot is empty while the bag holds an item that fits it; -1 when none. Written by
    // UpdateEquipNotice; the tutorial reads it.
    int firstEquipSlotNotice = -1;
    // Pages under the manager's object, found by Init.
    engine::Ref<EquipmentUIScreen> equipmentUIScreen;
    engine::Ref<CharacterUIScreen> characterUIScreen;
    engine::Ref<EquipHeroUICtrl> equipHeroUICtrl;
    // Bound by Init.
    Data::Equip* equipData = nullptr;
    Data::Hero* heroData = nullptr;

    // Start-up: the pages, the default hero and starting item of a fresh save, the handles, the event handlers, the
    // pages' first drawing, the totals, the hero weapon and the badges.
    void Init();

    // inventory
    // Appends the item (callers pass level 1 and slot -1) with a new handle, saves, recomputes both badges.
    ItemHandle AddItem(Data::ItemBase item);
    // The same for several, saved once.
    std::vector<ItemHandle> AddListItem(std::vector<Data::ItemBase> items);
    // Adds to a material stack (a change of 0 or less never creates a stack), saves, redraws the hero upgrade's
    // requirement and the material list.
    void AddMaterial(const Data::MaterialBase& material);
    void AddListMaterial(const std::vector<Data::MaterialBase>& materials);
    // The owned item of a handle; null when it is gone.
    [[nodiscard]] Data::ItemBase* FindItem(ItemHandle handle) const;
    // The table row of an owned item; null for an id without a row.
    [[nodiscard]] static const Config::ItemBase* ItemRow(const Data::ItemBase& item);
    [[nodiscard]] static const Config::ItemBase* ItemRow(int itemId);
    // The cap of an item's quality; 0 without a quality row.
    [[nodiscard]] static int ItemMaxLevel(const Config::ItemBase& row);
    [[nodiscard]] int GetMaterialCount(int idMaterial) const;

    // what the run reads
    // The sum of stat `idStat` over the equipped items: base stats grown by level, extra stats as they stand.
    [[nodiscard]] int GetEquipStatValue(int idStat) const;
    // A fresh ability per ability id of every equipped item, in inventory order; the caller owns them.
    [[nodiscard]] std::vector<std::unique_ptr<Config::AbilityBase>> GetListEquipAbilityID() const;
    // The idUnique of the first equipped weapon as text; empty without one.
    [[nodiscard]] std::string GetHeroWeaponName() const;

    // equip
    // Puts a bag item into equip order `order` (the order's holder goes back to the bag); false when the item is
    // gone, not in the bag, or the order takes another type. Takes an item out of its order. Both save, redraw the
    // equipped cards and the hero weapon and recompute the badges.
    bool EquipItem(ItemHandle handle, int order);
    bool UnequipItem(ItemHandle handle);

    // upgrades
    enum class Upgrade {
        Upgraded,           // paid and one level up
        NotEnoughMaterial,  // the short message shows; nothing changed
        TopUpOffered,       // too few coins: the gem top-up dialog is open
        Refused,            // gone, at the cap, hero at the account level, or no upgrade row
    };
    Upgrade UpgradeItem(ItemHandle handle);
    Upgrade UpgradeHero(int heroId);
    // One paid upgrade: takes the materials, level + 1, saves, redraws.
    void UpgradeItemHandler(ItemHandle handle, int idMaterial, int quantify);
    void UpgradeHeroHandler(int heroId, int idMaterial, int quantify);
    // The upgrade row the next level of an item or hero needs; null when it may not be upgraded.
    [[nodiscard]] const Config::UpgradeBase* NextItemUpgrade(const Data::ItemBase& item) const;
    [[nodiscard]] const Config::UpgradeBase* NextHeroUpgrade(const Data::HeroBase& hero) const;

    // forge and dismantle (bag items of quality Legendary or lower)
    // Every bag item whose id at least three bag items share (itself included), in inventory order.
    [[nodiscard]] std::vector<ItemHandle> GetForgeCandidates() const;
    // Three distinct bag items of one id become one of the next quality: the first keeps its level and place, the
    // other two are removed; saved at once. The forged item's handle, 0 when refused.
    ItemHandle Forge(const std::array<ItemHandle, 3>& queue);
    // Every bag item of quality Legendary or lower, in inventory order.
    [[nodiscard]] std::vector<ItemHandle> GetDismantleCandidates() const;
    // The two reward lines a dismantle pays: the item's material and coins by its quality.
    [[nodiscard]] static std::array<RewardData, 2> DismantleReward(const Data::ItemBase& item);
    // Removes a bag item and pays its material and coins, the inventory and the wallet written together; false when
    // refused (nothing changes).
    bool Dismantle(ItemHandle handle);

    // page and badges
    struct Attribute {
        int hp = 0;
        int damage = 0;
    };
    // The equipment page's totals of the selected hero with its equipment and talents.
    [[nodiscard]] Attribute ComputeAttribute() const;
    void UpdateAttribute();
    void UpdateHeroWeapon();
    void UpdateEquipNotice();
    void UpdateForgeNotice();
    void UpdateNotice();
    void UpdateEquippedUI();
    void OnLevelUp(int level);
    void OnTalentUpgraded(int id, int level);

private:
    // Hands a handle to every item that has none.
    void AssignHandles() const;
    // Items, materials and slots from the store that no table explains: logged; bad slots emptied.
    void CheckStoredInventory();
    // Adds to a material stack without creating an empty one; no save.
    void ChangeMaterial(int idMaterial, int change);
    [[nodiscard]] bool IsForgeable(const Data::ItemBase& item) const;
    [[nodiscard]] int CountInBag(int itemId) const;
    void AfterMaterialChange();
    // The coin payment of an upgrade (or the top-up dialog), the upgrade applied with it.
    Upgrade PayUpgrade(int price, std::function<void()> apply);
    void AfterInventoryChange();

    mutable ItemHandle nextHandle = 1;
};
