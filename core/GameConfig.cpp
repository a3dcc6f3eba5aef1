/*
 * Builds the list of config table types, creates each table from it and hands tables out by type
 * or by chapter number. The map owns the tables, while the stage list holds plain pointers into
 * it, so both are filled and emptied together. Lookups give null until Init has run to its end.
 */
#include "core/GameConfig.h"

#include "core/Config.h"

#include <array>
#include <utility>

bool GameConfig::initialized = false;
std::unordered_map<std::type_index, std::unique_ptr<LocalModel>> GameConfig::configCollection;
std::vector<const Config::Stage*> GameConfig::stages;

namespace {

// Gives every table type the same plain function signature, so TableEntry can store a pointer to
// it.
template <class T>
std::unique_ptr<LocalModel> CreateTable() {
    return LocalModel::Create<T>();
}

template <class T>
std::unique_ptr<LocalModel> MakeEmptyTable() {
    return std::make_unique<T>();
}

template <class T>
GameConfig::TableEntry Entry() {
    // A temporary table is built just to ask for its path; the path is copied into a string
    // because the temporary dies with this statement.
    return {std::type_index(typeid(T)), &CreateTable<T>, &MakeEmptyTable<T>, std::string(T().dataPath()),
            T::singleRecord};
}

// Expands 0, 1, 2 into StageChapter<1>, StageChapter<2>, StageChapter<3>, so the entries come out
// in chapter order.
template <int... Index>
std::array<GameConfig::TableEntry, sizeof...(Index)> StageEntries(std::integer_sequence<int, Index...>) {
    return {Entry<Config::StageChapter<Index + 1>>()...};
}

std::vector<GameConfig::TableEntry> BuildTableList() {
    using namespace Config;
    std::vector<GameConfig::TableEntry> list{
        Entry<General>(),         Entry<Level>(),        Entry<Chapter>(),
        Entry<ChapterReward>(),   Entry<ChestSilver>(),  Entry<ChestGolden>(),
        Entry<ChestGoldenPack>(), Entry<DailyReward>(),  Entry<Talent>(),
        Entry<Stats>(),           Entry<Item>(),         Entry<Hero>(),
        Entry<HeroUpgrade>(),     Entry<EquipUpgrade>(), Entry<Language>(),
    };
    // Chapter order matters here: Init collects stages in list order, and GetStage finds them by
    // position.
    const auto stageEntries = StageEntries(std::make_integer_sequence<int, Stage::chapterCount>());
    list.insert(list.end(), stageEntries.begin(), stageEntries.end());
    list.insert(list.end(), {
                                Entry<Monster>(),
                                Entry<ExtraSkill>(),
                                Entry<ShopCoin>(),
                                Entry<Ability>(),
                                Entry<NpcDevil>(),
                                Entry<NpcAngel>(),
                                Entry<EquipDrop>(),
                                Entry<ExpDrop>(),
                                Entry<CoinDrop>(),
                                Entry<Bullet>(),
                                Entry<EquipOrder>(),
                                Entry<EquipQuality>(),
                                Entry<EquipType>(),
                                Entry<Material>(),
                            });
    return list;
}

}  // namespace

std::span<const GameConfig::TableEntry> GameConfig::Tables() {
    // Built on the first call and not changed afterwards, so returned spans stay valid.
    static const std::vector<TableEntry> list = BuildTableList();
    return list;
}

void GameConfig::Init() {
    // Destroys the previous tables, so pointers obtained from Get or GetStage before this call
    // must not be used again.
    Clear();
    // Built aside so that a broken table leaves the registry empty rather than half-built.
    std::unordered_map<std::type_index, std::unique_ptr<LocalModel>> collection;
    std::vector<const Config::Stage*> stageTables;
    for (const auto& entry : Tables()) {
        auto table = entry.create();
        // Taken before the move below empties `table`. The pointer stays good because moving a
        // unique_ptr does not move the table itself.
        if (const auto* stage = dynamic_cast<const Config::Stage*>(table.get())) stageTables.push_back(stage);
        // A type must be listed once: emplace keeps the first table for a key and would not store
        // a second.
        collection.emplace(entry.type, std::move(table));
    }
    // Reached when no create call threw; the flag is set last, after both containers are in place.
    configCollection = std::move(collection);
    stages = std::move(stageTables);
    initialized = true;
}

void GameConfig::Clear() {
    initialized = false;
    // The pointers go before the tables they point to.
    stages.clear();
    configCollection.clear();
}

const LocalModel* GameConfig::Get(std::type_index type) {
    if (!initialized) return nullptr;
    const auto found = configCollection.find(type);
    return found == configCollection.end() ? nullptr : found->second.get();
}

const Config::Stage* GameConfig::GetStage(int chapter) {
    // Chapters count from 1 and positions from 0: chapter 1 is stages[0], and chapter 0 or one
    // past the last gives null.
    if (!initialized || chapter < 1 || chapter > static_cast<int>(stages.size())) return nullptr;
    return stages[static_cast<std::size_t>(chapter - 1)];
}
