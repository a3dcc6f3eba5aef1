// Every id that one table names in another exists there.
#include "core/Config.h"
#include "tools/datacheck/CheckSupport.h"

namespace {

using datacheck::RequireId;
using datacheck::RequireIds;

// The item types a chest draws among (weapon, armour, ring, gloves, boots).
constexpr int chestItemTypes = 5;

// A quality that a chest or a daily reward grants: the quality exists and every chest item type has an
// item of it (otherwise the draw yields item id 0).
void RequireGrantableQuality(DataCheckContext& data, const LocalModel& table, std::size_t row, int quality) {
    // The row of the quality and the items of that quality are checked separately, so a quality
    // with neither can be reported here and again for each item type below.
    RequireId(data, table, row, quality, data.Table<Config::EquipQuality>(), "item quality");
    const auto* items = data.Table<Config::Item>();
    // Without an item table there is nothing to search, and the loop below dereferences the
    // pointer.
    if (!items) return;
    // Types run from 0 to 4 and each gap gets its own report: a quality with items of types 0, 1,
    // 2 and 4 only is reported once, for type 3.
    for (int type = 0; type < chestItemTypes; ++type) {
        bool found = false;
        for (const auto& item : items->listData) found = found || (item.type == type && item.quality == quality);
        if (!found) {
            // The report is placed on the row that grants the quality, while the text names the
            // item table's file, where the item is lacking.
            data.ReportRow(table, row,
                           "grants items of quality " + std::to_string(quality) + " but " +
                               DataCheckContext::FileOf(items->dataPath()) + " has no item of type " +
                               std::to_string(type) + " and that quality");
        }
    }
}

// The position in the ratio list is the quality itself: {0, 70, 30} checks qualities 1 and 2.
// Reports go to row 0 because the chest tables passed in hold one data object instead of a list of
// rows.
void RequireChestRatios(DataCheckContext& data, const LocalModel& table, const std::vector<int>& ratio) {
    for (std::size_t quality = 0; quality < ratio.size(); ++quality) {
        // A quality with a ratio of 0 is skipped, so it may lack items without a report.
        if (ratio[quality] > 0) RequireGrantableQuality(data, table, 0, static_cast<int>(quality));
    }
}

void CheckItemsAndHeroes(DataCheckContext& data) {
    // Both tables are shared by the blocks below and passed on without a null test, which leaves
    // the null case to RequireId and RequireIds. Each block tests only the table whose rows it
    // walks, so an absent item table does not stop the hero and talent checks.
    const auto* stats = data.Table<Config::Stats>();
    const auto* materials = data.Table<Config::Material>();
    if (const auto* items = data.Table<Config::Item>()) {
        for (std::size_t i = 0; i < items->listData.size(); ++i) {
            const auto& item = items->listData[i];
            RequireId(data, *items, i, item.idMaterial, materials, "material");
            RequireIds(data, *items, i, item.listAbilityID, data.Table<Config::Ability>(), "ability");
            RequireId(data, *items, i, item.statBaseID, stats, "stat");
            RequireIds(data, *items, i, item.listStatID, stats, "stat");
            RequireId(data, *items, i, item.type, data.Table<Config::EquipType>(), "item type");
            RequireId(data, *items, i, item.quality, data.Table<Config::EquipQuality>(), "item quality");
        }
    }
    if (const auto* heroes = data.Table<Config::Hero>()) {
        for (std::size_t i = 0; i < heroes->listData.size(); ++i) {
            RequireId(data, *heroes, i, heroes->listData[i].idMaterial, materials, "material");
            RequireIds(data, *heroes, i, heroes->listData[i].listUpgradeStatID, stats, "stat");
        }
    }
    if (const auto* talents = data.Table<Config::Talent>()) {
        for (std::size_t i = 0; i < talents->listData.size(); ++i) {
            RequireId(data, *talents, i, talents->listData[i].idStat, stats, "stat");
        }
    }
}

void CheckEquipmentLayout(DataCheckContext& data) {
    const auto* orders = data.Table<Config::EquipOrder>();
    const auto* types = data.Table<Config::EquipType>();
    // Both tables are dereferenced in this block, so both must be present. The block after it
    // needs only the orders.
    if (types && orders) {
        // listSlot counts the equipment orders from 1 (the notices use slot - 1); the orders are keyed from 0.
        for (std::size_t i = 0; i < types->listData.size(); ++i) {
            for (int slot : types->listData[i].listSlot) {
                // GetData is called directly, instead of through RequireId, so that the report can
                // give both numbers: slot 1 looks up order 0, and a slot of 0 would look up order
                // -1.
                if (orders->GetData(slot - 1)) continue;
                data.ReportRow(*types, i,
                               "equipment slot " + std::to_string(slot) + " (order " + std::to_string(slot - 1) +
                                   ") is not in " + DataCheckContext::FileOf(orders->dataPath()));
            }
        }
    }
    // This is the opposite direction: the types name orders through their slots, and each order
    // names an item type.
    if (orders) {
        for (std::size_t i = 0; i < orders->listData.size(); ++i) {
            RequireId(data, *orders, i, orders->listData[i].itemType, types, "item type");
        }
    }
}

void CheckShopAndRewards(DataCheckContext& data) {
    if (const auto* silver = data.Table<Config::ChestSilver>()) RequireChestRatios(data, *silver, silver->data->ratio);
    if (const auto* golden = data.Table<Config::ChestGolden>()) {
        RequireChestRatios(data, *golden, golden->data->ratio);
        // The unique item's quality is checked whatever its ratio is, so it is covered even where
        // the ratio list gives that quality 0.
        RequireGrantableQuality(data, *golden, 0, golden->data->uniqueItemQuality);
    }
    if (const auto* pack = data.Table<Config::ChestGoldenPack>()) {
        RequireChestRatios(data, *pack, pack->data->ratio);
        // The static quality counts only when the pack has static items; with a count of 0 its
        // value is not looked at.
        if (pack->data->staticItemCount > 0) RequireGrantableQuality(data, *pack, 0, pack->data->staticItemQuality);
    }
    if (const auto* daily = data.Table<Config::DailyReward>()) {
        for (std::size_t i = 0; i < daily->listData.size(); ++i) {
            const auto& day = daily->listData[i];
            // Here -1 stands for a day without an item, because 0 is a quality that can be granted
            // and has to be checked.
            if (day.itemQuality != -1) RequireGrantableQuality(data, *daily, i, day.itemQuality);
            // For the material the empty value is 0, not -1. The two tests are independent, so a
            // day that grants both an item and a material has both checked.
            if (day.idMaterial != 0)
                RequireId(data, *daily, i, day.idMaterial, data.Table<Config::Material>(), "material");
        }
    }
    if (const auto* rewards = data.Table<Config::ChapterReward>()) {
        for (std::size_t i = 0; i < rewards->listData.size(); ++i) {
            RequireId(data, *rewards, i, rewards->listData[i].chapter, data.Table<Config::Chapter>(), "chapter");
        }
    }
}

void CheckRunTables(DataCheckContext& data) {
    const auto* equipDrops = data.Table<Config::EquipDrop>();
    // Chapters count from 1 up to and including chapterCount. A chapter whose stage table is
    // absent is skipped and the later ones are still checked.
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const auto* stage = data.StageTable(chapter);
        if (!stage) continue;
        for (std::size_t i = 0; i < stage->listData.size(); ++i) {
            RequireIds(data, *stage, i, stage->listData[i].listEquipDropID, equipDrops, "equipment drop");
        }
    }
    if (equipDrops) {
        // The drop rows are walked directly and not through the stages, so a row that no stage
        // names has its items and materials checked too.
        for (std::size_t i = 0; i < equipDrops->listData.size(); ++i) {
            RequireIds(data, *equipDrops, i, equipDrops->listData[i].listItemDropID, data.Table<Config::Item>(),
                       "item");
            RequireIds(data, *equipDrops, i, equipDrops->listData[i].listMaterialDropID, data.Table<Config::Material>(),
                       "material");
        }
    }
}

void CheckAbilityOffers(DataCheckContext& data) {
    const auto* abilities = data.Table<Config::Ability>();
    if (const auto* skills = data.Table<Config::ExtraSkill>()) {
        for (std::size_t i = 0; i < skills->listData.size(); ++i) {
            // The extra skill's own id is the reference: it has to be the id of an ability row.
            RequireId(data, *skills, i, skills->listData[i].id, abilities, "ability");
        }
    }
    if (const auto* angel = data.Table<Config::NpcAngel>()) {
        // The angel and devil tables hold a single data object, hence row 0 in their reports.
        RequireId(data, *angel, 0, angel->data->defaultAbilityID, abilities, "ability");
        RequireIds(data, *angel, 0, angel->data->listRandomAbilityID, abilities, "ability");
    }
    if (const auto* devil = data.Table<Config::NpcDevil>()) {
        RequireIds(data, *devil, 0, devil->data->listRandomAbilityID, abilities, "ability");
    }
}

// The five groups pass nothing to one another, so their order decides only the order of the
// reports.
void CheckReferences(DataCheckContext& data) {
    CheckItemsAndHeroes(data);
    CheckEquipmentLayout(data);
    CheckShopAndRewards(data);
    CheckRunTables(data);
    CheckAbilityOffers(data);
}

// Nothing here calls CheckReferences directly: the constructor of this namespace-scope object
// receives the name and the function during static initialisation.
const DataCheckRegistration registration("tables.references", &CheckReferences);

}  // namespace
