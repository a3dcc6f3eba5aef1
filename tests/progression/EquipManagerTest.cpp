/*
 * Tests the inventory rules behind the equipment pages: wearing items, summing stats, upgrading
 * items and heroes, forging, dismantling and raising badges. Most tests fill the in-memory
 * records, call Start() and then compare the return value, those records and what Stored() reads
 * back from the save. Tests that seed records beforehand pass true to Start(); the others work
 * from the fresh save with its equipped bow. Items are addressed by handle, with slot -1 meaning
 * the bag and handle 0 meaning no item.
 */
#include "progression/EquipManager.h"

#include "ProgressionTestSupport.h"
#include "core/AbilityClassRegistry.h"
#include "core/Config.h"
#include "core/GameMaster.h"
#include "core/NoticeNode.h"
#include "core/ui/MessageUIScreen.h"
#include "engine/core/Debug.h"

#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::ProgressionTest;
using Upgrade = EquipManager::Upgrade;

// Shipped items used here: 1 Common bow (stat 1: 20 + 2 a level), 4 Epic bow (stat 1: 64 + 6 a level; extras 2:8,
// 36:5, 35:16; abilities 56, 7), 55 Common ring (stat 1: 10 + 1), 56 Uncommon ring (stat 1: 15 + 2; extra 2:4),
// 58 Epic ring (stat 1: 32 + 3; extras 2:6, 14:10, 36:3). Orders: 0 weapon, 1 armour, 2 and 3 rings, 4 gloves,
// 5 boots. Materials: 1 weapon, 3 ring, 6 hero.
class EquipManagerTest : public ProgressionTest {
protected:
    // The registry is shared by the whole process, so the ability classes registered by a test
    // must not outlive it.
    ~EquipManagerTest() override { AbilityClassRegistry::Clear(); }

    // A badge that records the notices of these keys.
    NoticeNode& Badge(std::vector<std::string> keys) {
        engine::GameObject& object = scene.CreateGameObject("Badge");
        // The object stays inactive until the keys are set, so the component first becomes active
        // with the keys it has to follow.
        object.SetActive(false);
        NoticeNode& node = object.AddComponent<NoticeNode>();
        node.listKeyNode = std::move(keys);
        object.SetActive(true);
        return node;
    }
    // The ids of the owned items in inventory order.
    static std::vector<int> ItemIds() {
        std::vector<int> ids;
        for (const auto& item : Equip().listItem) ids.push_back(item.id);
        return ids;
    }
    // Places the item in the bag unless a slot is given, and returns the handle that later calls
    // need.
    static ItemHandle Add(int id, int level = 1, int slot = -1) {
        return Inventory().AddItem(Data::ItemBase{id, level, slot});
    }
};

TEST_F(EquipManagerTest, AFreshSaveStartsWithTheFirstHeroAndTheCommonBowEquipped) {
    Start();
    ASSERT_NE(Hero().GetHero(), nullptr);
    EXPECT_EQ(Hero().GetHero()->id, 1);
    EXPECT_EQ(Hero().GetHero()->level, 1);
    ASSERT_EQ(Equip().listItem.size(), 1u);
    EXPECT_EQ(Equip().listItem[0].id, 1);
    EXPECT_EQ(Equip().listItem[0].level, 1);
    EXPECT_EQ(Equip().listItem[0].slot, 0);
    EXPECT_EQ(Inventory().GetHeroWeaponName(), "1");

    // A returning save gets nothing more.
    EquipManager::Instance().Init();
    EXPECT_EQ(Equip().listItem.size(), 1u);
}

TEST_F(EquipManagerTest, StatSumsOverTheEquippedItems) {
    const engine::Debug::ScopedSilence quiet;
    Equip().listItem = {
        {4, 3, 0},     // stat 1: 64 + 2 x 6 = 76; 2: 8; 36: 5; 35: 16
        {58, 2, 2},    // stat 1: 32 + 3 = 35; 2: 6; 14: 10; 36: 3
        {58, 9, -1},   // in the bag: nothing
        {9999, 5, 1},  // no table row: nothing
        {55, 4, -1},   // three Common rings in the bag, forged below
        {55, 1, -1},  {55, 7, -1},
    };
    Start(true);
    // An item is offered for forging only when the bag holds three of its id, so the single Epic
    // ring in the bag is left out and exactly the Common ones remain.
    const std::vector<ItemHandle> rings = Inventory().GetForgeCandidates();
    ASSERT_EQ(rings.size(), 3u);
    // The first handle belongs to the level 4 ring, and the forged ring takes over that level.
    const ItemHandle forged = Inventory().Forge({rings[0], rings[1], rings[2]});
    ASSERT_NE(forged, 0u);
    ASSERT_TRUE(Inventory().EquipItem(forged, 3));  // Uncommon ring at level 4: stat 1: 15 + 3 x 2 = 21; 2: 4

    // Stat 1 adds up to 132. Stats that no worn item carries must read as 0, which the last three
    // entries check.
    const std::map<int, int> expected = {{1, 76 + 35 + 21}, {2, 8 + 6 + 4}, {14, 10}, {35, 16},
                                         {36, 5 + 3},       {15, 0},        {16, 0},  {33, 0}};
    for (const auto& [stat, value] : expected) EXPECT_EQ(Inventory().GetEquipStatValue(stat), value) << "stat " << stat;
}

TEST_F(EquipManagerTest, ABaseStatAndAnExtraStatOfTheSameIdBothCount) {
    // The extra ids 2, 1, 1 pair up with the values 5, 7, 100, so stat 1 occurs twice among the
    // extras and once more as the base stat. At level 2 the base is 30 + 3, which makes 140 in
    // total.
    WriteTable("ItemConfig", "1|1|item_name_1|0|0|10|1|20|2|1|||\n1|2|item_name_1|0|1|20|1|30|3|1|2,1,1|5,7,100|");
    Equip().listItem = {{2, 2, 0}};
    Start(true);
    EXPECT_EQ(Inventory().GetEquipStatValue(1), 30 + 3 + 7 + 100);
    EXPECT_EQ(Inventory().GetEquipStatValue(2), 5);
}

TEST_F(EquipManagerTest, StatSumsSaturateInsteadOfWrapping) {
    WriteTable("ItemConfig",
               "1|1|item_name_1|0|0|10|1|2000000000|2000000000|1|||\n201|2|item_name_201|2|0|10|1|2000000000|0|3|||");
    // The bow alone comes to 2000000000 + 2 x 2000000000, already past the int range, and the ring
    // adds another 2000000000. Both the item's own value and the sum over items have to stop at
    // the limit.
    Equip().listItem = {{1, 3, 0}, {2, 1, 2}};
    Start(true);
    EXPECT_EQ(Inventory().GetEquipStatValue(1), INT_MAX);
}

TEST_F(EquipManagerTest, EquipmentAbilitiesInInventoryOrder) {
    // Loads the tables ahead of Start(), because the loop below needs the ability rows to register
    // their class names first.
    GameConfig::Init();
    for (const auto& row : GameConfig::Get<Config::Ability>()->listData) {
        // One plain base object serves for every class name, so each ability can be created and
        // only the ids are compared.
        AbilityClassRegistry::Register(row.className, [] { return std::make_unique<Config::AbilityBase>(); });
    }
    Equip().listItem = {{58, 1, 2}, {4, 1, -1}, {6, 1, 0}, {60, 1, 3}};
    Start(true);
    std::vector<int> ids;
    for (const auto& ability : Inventory().GetListEquipAbilityID()) ids.push_back(ability->id);
    EXPECT_EQ(ids, (std::vector<int>{56, 7, 12, 2, 61}));
}

TEST_F(EquipManagerTest, EquippingSwapsWithTheHolderAndRefusesAnotherType) {
    Start();
    const ItemHandle bow = Equip().listItem[0].handle;
    const ItemHandle epicBow = Add(4);
    const ItemHandle ring = Add(58);
    // Order 0 is taken, so the former holder must go back to the bag in the same call.
    ASSERT_TRUE(Inventory().EquipItem(epicBow, 0));
    EXPECT_EQ(Inventory().FindItem(bow)->slot, -1);
    EXPECT_EQ(Inventory().FindItem(epicBow)->slot, 0);
    // Reads the written save, where the Epic bow is the second item: the swap is stored at once.
    EXPECT_EQ(Stored<Data::Equip>().listItem[1].slot, 0);

    const engine::Debug::ScopedSilence quiet;
    EXPECT_FALSE(Inventory().EquipItem(ring, 0)) << "a ring in the weapon slot";
    EXPECT_FALSE(Inventory().EquipItem(ring, 6)) << "no such order";
    EXPECT_FALSE(Inventory().EquipItem(epicBow, 0)) << "already equipped";
    // The ring that was refused for the weapon order fits here, as rings are accepted in orders 2
    // and 3.
    EXPECT_TRUE(Inventory().EquipItem(ring, 3));
    EXPECT_EQ(Inventory().GetEquipStatValue(14), 10);

    ASSERT_TRUE(Inventory().UnequipItem(epicBow));
    // Without a worn weapon the name is an empty string, and taking the same item off twice
    // reports failure.
    EXPECT_EQ(Inventory().GetHeroWeaponName(), "");
    EXPECT_FALSE(Inventory().UnequipItem(epicBow));
}

TEST_F(EquipManagerTest, StoredSlotsThatNoTableExplainsGoBackToTheBag) {
    const engine::Debug::ScopedSilence quiet;
    Equip().listItem = {{58, 1, 0}, {1, 1, 0}, {4, 1, 0}, {55, 1, 17}, {9999, 1, 4}};
    Start(true);
    std::vector<int> slots;
    for (const auto& item : Equip().listItem) slots.push_back(item.slot);
    // a ring in the weapon order; the first bow keeps order 0 and the second is turned out; order 17 does not exist;
    // an unknown item is kept as it is but counts nowhere
    EXPECT_EQ(slots, (std::vector<int>{-1, 0, -1, -1, 4}));
    // Only the level 1 bow in order 0 counts. The unknown item adds nothing although it keeps its
    // slot.
    EXPECT_EQ(Inventory().GetEquipStatValue(1), 20);
}

TEST_F(EquipManagerTest, ItemUpgrade) {
    struct Case {
        const char* what;
        int item;
        int level;
        int materials;  // weapon material owned
        int coins;
        Upgrade outcome;
        int levelAfter;
        int materialsAfter;
        int coinsAfter;
    };
    // Level 2 costs 300 coins and 1 material; 6 costs 410 and 2. Common items stop at 10.
    const Case cases[] = {
        {"paid", 1, 1, 3, 500, Upgrade::Upgraded, 2, 2, 200},
        {"paid, the last material", 1, 5, 2, 410, Upgrade::Upgraded, 6, 0, 0},
        {"too few materials", 1, 5, 1, 5000, Upgrade::NotEnoughMaterial, 5, 1, 5000},
        {"at the Common cap", 1, 10, 50, 50000, Upgrade::Refused, 10, 50, 50000},
        {"too few coins without the dialog", 1, 1, 3, 299, Upgrade::Refused, 1, 3, 299},
    };
    const engine::Debug::ScopedSilence quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty save, so a stored value can only come from that row's own
        // upgrade.
        FreshSave();
        Equip().listItem = {{c.item, c.level, 0}};
        // An empty stack is never seeded, in keeping with the rule that the material list holds no
        // zero counts.
        if (c.materials > 0) Equip().listMaterial = {{1, c.materials}};
        User().coin = c.coins;
        Start(true);
        EXPECT_EQ(Inventory().UpgradeItem(Equip().listItem[0].handle), c.outcome);
        EXPECT_EQ(Equip().listItem[0].level, c.levelAfter);
        EXPECT_EQ(Inventory().GetMaterialCount(1), c.materialsAfter);
        EXPECT_EQ(Wallet().CoinData(), c.coinsAfter);
        // The seeded records exist only in memory until something is written. A refused upgrade
        // therefore leaves the stored list empty and the stored coins at 0.
        EXPECT_EQ(Stored<Data::Equip>().listItem.empty() ? 0 : Stored<Data::Equip>().listItem[0].level,
                  c.outcome == Upgrade::Upgraded ? c.levelAfter : 0)
            << "written with its price";
        EXPECT_EQ(Stored<Data::User>().coin, c.outcome == Upgrade::Upgraded ? c.coinsAfter : 0);
    }
}

TEST_F(EquipManagerTest, TooFewMaterialsShowsTheMessage) {
    // With the dialogs in place the same outcome also opens the message, which the table above
    // does not cover.
    BuildDialogs();
    Equip().listItem = {{1, 1, 0}};
    Start(true);
    EXPECT_EQ(Inventory().UpgradeItem(Equip().listItem[0].handle), Upgrade::NotEnoughMaterial);
    EXPECT_TRUE(PopupManager::Get<MessageUIScreen>()->IsOpen());
}

// The top-up dialog asks the coin price in gems at the rate of the 200-gem coin pack (72 x 60 x 3 coins at coin
// talent level 0, 64 coins a gem; 72 x 60 x 4 at level 1, 86 a gem), rounded up. Confirming it upgrades, takes the
// materials and the gems, never the coins.
TEST_F(EquipManagerTest, TopUpPriceTable) {
    struct Case {
        int coinPrice;
        int coinTalent;
        int gems;
    };
    // The rate is cut to a whole number before the price is divided: 12960 / 200 = 64.8 becomes
    // 64, so 12960 coins cost 202.5, rounded up to 203, and not 200. At talent level 1, 17280 /
    // 200 becomes 86, and 300 / 86 rounds up to 4. Prices of 64 and 65 sit on either side of a
    // whole gem.
    const Case cases[] = {{300, 0, 5}, {64, 0, 1}, {65, 0, 2}, {1, 0, 1}, {300, 1, 4}, {12960, 0, 203}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coinPrice) + " coins, coin talent " + std::to_string(c.coinTalent));
        FreshSave();
        WriteTable("EquipUpgradeConfig", "2|" + std::to_string(c.coinPrice) + "|1");
        // Talent 9 drives the size of the coin pack; each call raises it by one level.
        for (int i = 0; i < c.coinTalent; ++i) Talent().Upgrade(9);
        Equip().listItem = {{1, 1, 0}};
        Equip().listMaterial = {{1, 1}};
        // One coin too few forces the offer whatever the price, while the single material is just
        // enough to get past the material check.
        User().coin = c.coinPrice - 1;
        User().gem = 1000;
        BuildDialogs();
        Start(true);
        ASSERT_EQ(Inventory().UpgradeItem(Equip().listItem[0].handle), Upgrade::TopUpOffered);
        // The price is fixed in the dialog before anything is paid; the upgrade happens only on
        // the confirmation below.
        EXPECT_EQ(PopupManager::Get<ConfirmUIPopup>()->gemRequire, c.gems);
        ConfirmTopUp();
        EXPECT_EQ(Wallet().GemData(), 1000 - c.gems);
        EXPECT_EQ(Wallet().CoinData(), c.coinPrice - 1);
        EXPECT_EQ(Equip().listItem[0].level, 2);
        EXPECT_EQ(Inventory().GetMaterialCount(1), 0);
        EXPECT_TRUE(Equip().listMaterial.empty()) << "no empty stack stays behind";
    }
}

TEST_F(EquipManagerTest, ACoinTableWorthNothingRefusesTheTopUp) {
    // A pack worth no coins gives no rate to convert with. The offer still opens, and it is the
    // confirmation that has to refuse without touching level, gems or materials.
    WriteTable("ShopCoinConfig", "0|0");
    Equip().listItem = {{1, 1, 0}};
    Equip().listMaterial = {{1, 1}};
    User().gem = 1000;
    BuildDialogs();
    Start(true);
    const engine::Debug::ScopedSilence quiet;
    ASSERT_EQ(Inventory().UpgradeItem(Equip().listItem[0].handle), Upgrade::TopUpOffered);
    ConfirmTopUp();
    EXPECT_EQ(Equip().listItem[0].level, 1) << "never free";
    EXPECT_EQ(Wallet().GemData(), 1000);
    EXPECT_EQ(Inventory().GetMaterialCount(1), 1);
}

TEST_F(EquipManagerTest, HeroUpgradeStopsAtTheAccountLevelAndItsMaximum) {
    struct Case {
        const char* what;
        int heroLevel;
        int accountLevel;
        Upgrade outcome;
    };
    // Hero 1 stops at 60; level 2 costs 200 coins and 1 of material 6.
    const Case cases[] = {
        {"below both", 1, 2, Upgrade::Upgraded},
        {"at the account level", 3, 3, Upgrade::Refused},
        {"at its maximum", 60, 60, Upgrade::Refused},
    };
    const engine::Debug::ScopedSilence quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        Hero().id = 1;
        // The hero's level is compared with the account level set below: level 1 under account 2
        // may rise, level 3 under account 3 may not.
        Hero().listData = {{1, c.heroLevel}};
        User().level = c.accountLevel;
        User().coin = 100000;
        Equip().listMaterial = {{6, 10}};
        Start(true);
        EXPECT_EQ(Inventory().UpgradeHero(1), c.outcome);
        const bool upgraded = c.outcome == Upgrade::Upgraded;
        EXPECT_EQ(Hero().GetHero()->level, c.heroLevel + (upgraded ? 1 : 0));
        // A refusal writes nothing, so both stored values read as 0. A paid upgrade stores the new
        // level together with the remaining 10 - 1 = 9 materials.
        EXPECT_EQ(Stored<Data::Hero>().Getlevel(1), upgraded ? c.heroLevel + 1 : 0);
        EXPECT_EQ(Stored<Data::Equip>().GetMaterialCount(6), upgraded ? 9 : 0);
    }
}

TEST_F(EquipManagerTest, ForgeTakesThreeOfTheSameItemAndKeepsTheFirstOnesLevel) {
    // Four copies that cannot be told apart by value: the forge takes exactly the three it was given.
    Equip().listItem = {{55, 2, -1}, {55, 2, -1}, {55, 2, -1}, {55, 2, -1}, {1, 1, 0}};
    Start(true);
    const std::vector<ItemHandle> candidates = Inventory().GetForgeCandidates();
    ASSERT_EQ(candidates.size(), 4u);
    // The levels are changed only after loading, through the handles, so the copies become
    // distinguishable while the manager already tracks them one by one. The result must show level
    // 2, not 5 or 9.
    Inventory().FindItem(candidates[2])->level = 5;
    Inventory().FindItem(candidates[3])->level = 9;
    const ItemHandle forged = Inventory().Forge({candidates[1], candidates[2], candidates[3]});
    // The forged ring keeps the first handle and that copy's place in the list, so the untouched
    // ring stays ahead of it and the bow behind.
    EXPECT_EQ(forged, candidates[1]);
    EXPECT_EQ(ItemIds(), (std::vector<int>{55, 56, 1}));
    EXPECT_EQ(Equip().listItem[1].level, 2) << "the first placed copy's level";
    EXPECT_EQ(Stored<Data::Equip>().listItem.size(), 3u) << "written at once";
    EXPECT_TRUE(Inventory().GetForgeCandidates().empty());
}

TEST_F(EquipManagerTest, ForgeRefusals) {
    const engine::Debug::ScopedSilence quiet;
    Equip().listItem = {{55, 1, -1}, {55, 1, -1}, {55, 1, 2}, {60, 1, -1}, {60, 1, -1}, {60, 1, -1}, {55, 1, -1}};
    Start(true);
    // Resolves an index to a handle at the time of the call. The indices stay valid because the
    // refused forges change nothing.
    const auto h = [](std::size_t i) { return Equip().listItem[i].handle; };
    EXPECT_EQ(Inventory().GetForgeCandidates().size(), 3u) << "Ancient rings never appear; the equipped one is out";
    EXPECT_EQ(Inventory().Forge({h(0), h(1), h(2)}), 0u) << "one is equipped";
    EXPECT_EQ(Inventory().Forge({h(0), h(1), h(1)}), 0u) << "the same item twice";
    EXPECT_EQ(Inventory().Forge({h(3), h(4), h(5)}), 0u) << "Ancient is the top";
    EXPECT_EQ(Inventory().Forge({h(0), h(1), h(3)}), 0u) << "different ids";
    EXPECT_EQ(Equip().listItem.size(), 7u);
    // The three Common rings in the bag still forge, which shows that the refusals above took none
    // of them.
    EXPECT_NE(Inventory().Forge({h(0), h(1), h(6)}), 0u);
}

TEST_F(EquipManagerTest, BadgesFollowTheirKeys) {
    NoticeNode& forge = Badge({"Forge"});
    NoticeNode& weapon = Badge({"Equip0"});
    // One badge may follow several keys and shows while at least one of them has a notice.
    NoticeNode& rings = Badge({"Equip2", "Equip3"});
    Start();
    EXPECT_FALSE(forge.gameObject().activeSelf());
    EXPECT_FALSE(weapon.gameObject().activeSelf());
    EXPECT_FALSE(rings.gameObject().activeSelf());

    const ItemHandle ring = Add(55);
    EXPECT_TRUE(rings.gameObject().activeSelf());
    // The lowest order with a notice, or -1 when there is none. An order has a notice while it is
    // empty and the bag holds something that fits it.
    EXPECT_EQ(Inventory().firstEquipSlotNotice, 2);
    Add(55);
    Add(55, 1, 3);  // two in the bag and one equipped: no forge yet
    EXPECT_FALSE(forge.gameObject().activeSelf());
    EXPECT_TRUE(rings.gameObject().activeSelf()) << "order 2 is still empty";
    Add(55);
    EXPECT_TRUE(forge.gameObject().activeSelf());
    // Wearing the ring leaves only two copies in the bag, so this single call clears the forge
    // badge along with the ring badge.
    ASSERT_TRUE(Inventory().EquipItem(ring, 2));
    EXPECT_FALSE(rings.gameObject().activeSelf()) << "both ring orders hold one; better rings in the bag do not count";
    EXPECT_FALSE(forge.gameObject().activeSelf());
    EXPECT_EQ(Inventory().firstEquipSlotNotice, -1);

    Add(4);
    EXPECT_FALSE(weapon.gameObject().activeSelf()) << "the weapon order holds the bow";
    // Index 0 is the starting bow. With it off, order 0 is empty and two bows in the bag fit it.
    ASSERT_TRUE(Inventory().UnequipItem(Equip().listItem[0].handle));
    EXPECT_TRUE(weapon.gameObject().activeSelf());
    EXPECT_EQ(Inventory().firstEquipSlotNotice, 0);
}

TEST_F(EquipManagerTest, MaterialChangesNeverLeaveAnEmptyStack) {
    Start();
    // Zero and negative amounts for a material not yet owned must not create an entry.
    Inventory().AddMaterial({2, 0});
    Inventory().AddMaterial({3, -4});
    EXPECT_TRUE(Equip().listMaterial.empty());
    // Entries with the same id merge into one stack, 5 + 1 = 6, and the zero entry is dropped.
    Inventory().AddListMaterial({{2, 5}, {4, 0}, {2, 1}});
    ASSERT_EQ(Stored<Data::Equip>().listMaterial.size(), 1u);
    EXPECT_EQ(Stored<Data::Equip>().GetMaterialCount(2), 6);
}

TEST_F(EquipManagerTest, DismantlePaysTheQualitysMaterialAndCoins) {
    Equip().listItem = {{1, 1, 0}, {4, 7, -1}, {6, 1, -1}};
    User().coin = 10;
    Start(true);
    const std::vector<ItemHandle> candidates = Inventory().GetDismantleCandidates();
    ASSERT_EQ(candidates.size(), 1u) << "only bag items up to Legendary";
    // The bow is at level 7, yet the payment follows its quality alone.
    ASSERT_TRUE(Inventory().Dismantle(candidates[0]));
    // Epic: 1500 coins and 25 of the bow's material 1.
    EXPECT_EQ(ItemIds(), (std::vector<int>{1, 6}));
    EXPECT_EQ(Wallet().CoinData(), 1510);
    // The shown counter rises together with the stored coins here, with no icons to wait for.
    EXPECT_EQ(Wallet().coinModifier, 1510);
    EXPECT_EQ(Stored<Data::Equip>().GetMaterialCount(1), 25);
    EXPECT_EQ(Stored<Data::User>().coin, 1510);
    const engine::Debug::ScopedSilence quiet;
    // The handle of a removed item no longer finds anything, so a second call cannot pay twice.
    EXPECT_FALSE(Inventory().Dismantle(candidates[0])) << "gone";
    EXPECT_FALSE(Inventory().Dismantle(Equip().listItem[0].handle)) << "equipped";
}

// Both records of a dismantle are one store transaction: a process killed right after it has both.
TEST_F(EquipManagerTest, ADismantleJustBeforeAKillKeepsBothRecords) {
    // The whole scenario runs inside the callback, and its result tells whether the dismantle
    // succeeded. The checks after it depend on what had reached the store by then.
    ASSERT_TRUE(KilledRightAfter([this] {
        Start();
        return Inventory().Dismantle(Add(58));
    }));
    // A fresh save starts with 500 coins, to which the Epic ring adds 1500.
    EXPECT_EQ(User().coin, 500 + 1500);
    EXPECT_EQ(Equip().GetMaterialCount(3), 25);
    ASSERT_EQ(Equip().listItem.size(), 1u) << "the ring is gone";
    EXPECT_EQ(Equip().listItem[0].id, 1);
}

TEST_F(EquipManagerTest, PageTotalsAddHeroEquipmentAndTalents) {
    // Hero 1 at level 1: 600 health, 40 damage. Bow 1 at level 1: damage 20. Talent 1 at level 2: damage 8;
    // talent 10 at level 1: 3 % of the hero's base; talent 11 at level 1: 4 % of the equipment's flat stats.
    Talent().listData = {{1, 2}, {10, 1}, {11, 1}};
    Start(true);
    // Hero and equipment are replaced after Start(), so the totals must be computed from the
    // records as they stand at the call.
    Hero().id = 1;
    Hero().listData = {{1, 1}};
    Equip().listItem = {{1, 1, 0}, {56, 1, 2}};  // ring: damage 15, damage percent 4
    const EquipManager::Attribute totals = Inventory().ComputeAttribute();
    EXPECT_EQ(totals.hp, 600 + 18);  // 600 + trunc(600 x 3 / 100)
    // (1 + 4/100) x (40 + 8 + 35 + trunc(40 x 3 / 100) + trunc(35 x 4 / 100)) = 1.04 x 85 = 88.4
    EXPECT_EQ(totals.damage, 88);
}

}  // namespace
