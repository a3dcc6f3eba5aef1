/*
 * Answers questions about rooms, abilities, money and rewards from the config tables, the save
 * records and the resources, and converts world positions to screen positions. A room map goes
 * from path to text to parsed JSON and then to the reader slot in GameHooks; an ability goes from
 * its table row to the class registry; a gem price goes from talent level to coin row, pack value
 * and rate. Where a method checks for missing data, it returns null, zero or false. The tables and
 * records must therefore be loaded first for useful answers, and Awake must have found the cameras
 * before WorldToScreenPoint is used.
 */
#include "core/GameMaster.h"

#include "core/AbilityClassRegistry.h"
#include "core/ConfigAbility.h"
#include "core/ConfigAccount.h"
#include "core/ConfigShop.h"
#include "core/Data.h"
#include "core/DateTime.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameNetwork.h"
#include "core/GameResource.h"
#include "core/GameUtil.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

constexpr const char* roomDataName = "Room_{0}_{1}_{2}";
constexpr const char* mapDataPath = "DataMap/Chapter{0}/{1}";
constexpr const char* roomModelName = "Chapter{0}Room11x{1}";

// Talent 9 raises the coins of every coin pack.
constexpr int coinTalentId = 9;
// The pack whose gem price sets the coin-to-gem rate, and that price.
constexpr int gemRatePack = 2;
constexpr std::int64_t gemRatePackPrice = 200;

int SaturateToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

// The coin table's row for a talent level, or the nearest row below it.
const Config::ShopCoinBase* CoinRowFor(const Config::ShopCoin& table, int level) {
    if (const auto* row = table.GetData(level)) return row;
    const Config::ShopCoinBase* best = nullptr;
    for (const auto& row : table.listData) {
        if (row.level <= level && (!best || row.level > best->level)) best = &row;
    }
    return best;
}

}  // namespace

void GameMaster::Awake() {
    mainCamera.Reset();
    nguiCamera.Reset();
    // The first camera found with each tag wins and later ones are ignored. The resets above make
    // a repeated Awake search afresh.
    for (engine::Camera* camera : scene().FindObjectsOfType<engine::Camera>(true)) {
        if (!mainCamera && camera->CompareTag("MainCamera")) mainCamera = camera;
        if (!nguiCamera && camera->CompareTag("NGUICamera")) nguiCamera = camera;
    }
}

engine::Vector2 GameMaster::WorldToScreenPoint(const engine::Vector3& position) {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) return engine::Vector2(0.0f);
    const engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    return ViewportToReference({viewport.x, viewport.y}, camera->aspect());
}

// Scales to the reference height first and switches to the reference width if the result would be
// too narrow. With a reference of 1000 by 2000 and aspect 0.4, the width would be 800, so the area
// becomes 1000 by 2500.
engine::Vector2 GameMaster::ViewportToReference(engine::Vector2 viewport, float aspect) {
    float height = screenHeight;
    float width = height * aspect;
    if (screenWidth > width) {
        width = screenWidth;
        height = screenWidth / aspect;
    }
    return {viewport.x * width, viewport.y * height};
}

// rooms

char GameMaster::RoomTypeLetter(RoomType roomType) {
    switch (roomType) {
        case RoomType::Intro:
            return 'I';
        // Empty and Event rooms share a letter and so draw on the same map files. The return after
        // the switch covers values outside the enum.
        case RoomType::Empty:
        case RoomType::Event:
            return 'E';
        case RoomType::Normal:
            return 'N';
        case RoomType::MiniBoss:
            return 'M';
        case RoomType::Boss:
            return 'B';
    }
    return 'E';
}

// A Normal room 5 with random 2 in chapter 3 gives "DataMap/Chapter3/Room_N_5_2".
std::string GameMaster::GetRoomDataPath(int chapter, int room, int random, RoomType roomType) {
    const std::string name = GameUtil::CreateString(roomDataName, RoomTypeLetter(roomType), room, random);
    return GameUtil::CreateString(mapDataPath, chapter, name);
}

std::shared_ptr<RoomData> GameMaster::GetRoomData(int chapter, int room, int random, RoomType roomType) {
    const std::string path = GetRoomDataPath(chapter, room, random, roomType);
    const std::optional<std::string> text = engine::Resources::TryLoadText(path);
    // A path without text gives null with no log entry, unlike the failures handled below, which
    // log their reason.
    if (!text) return nullptr;
    if (!GameHooks::readRoomData) {
        engine::Debug::LogError("room map " + path + ": no room map reader is registered");
        return nullptr;
    }
    try {
        const nlohmann::json map = engine::JsonReader::Parse(*text, path);
        // Valid JSON can still be an array or a plain number, which has no members for the reader
        // to look up.
        if (!map.is_object()) {
            engine::Debug::LogError("room map " + path + ": not a JSON object");
            return nullptr;
        }
        return GameHooks::readRoomData(engine::JsonReader(map, path));
    } catch (const engine::JsonError& error) {
        engine::Debug::LogError("room map " + std::string(error.what()));  // names the file and the member
        return nullptr;
    } catch (const nlohmann::json::exception& error) {
        engine::Debug::LogError("room map " + path + ": " + engine::JsonReader::ReasonOf(error));
        return nullptr;
    }
}

std::string GameMaster::GetRoomModelName(int chapter, int height) {
    return GameUtil::CreateString(roomModelName, chapter, height);
}

const engine::GameObject* GameMaster::GetRoomModel(int chapter, int height) {
    return GameResource::Get("RoomPrefab").GetResource<engine::GameObject>(GetRoomModelName(chapter, height));
}

// abilities

std::unique_ptr<Config::AbilityBase> GameMaster::CreateInstanceAbilityClass(int abilityID) {
    const auto* table = GameConfig::Get<Config::Ability>();
    const Config::AbilityBase* row = table ? table->GetData(abilityID) : nullptr;
    if (!row) {
        engine::Debug::LogError("ability " + std::to_string(abilityID) + ": no row in DataCSV/AbilityConfig");
        return nullptr;
    }
    std::unique_ptr<Config::AbilityBase> ability = AbilityClassRegistry::Create(row->className);
    if (!ability) {
        engine::Debug::LogError("ability " + std::to_string(abilityID) + ": unknown class \"" + row->className +
                                "\" in DataCSV/AbilityConfig");
        return nullptr;
    }
    // The registry receives only the class name, so the row's values are copied by hand. A new
    // column in AbilityBase needs a line here to reach the instance.
    ability->id = row->id;
    ability->stack = row->stack;
    ability->name = row->name;
    ability->des = row->des;
    ability->className = row->className;
    return ability;
}

// time and money

int GameMaster::GetTotalOfflineTime() {
    const Data::User* user = GameData::Load<Data::User>();
    if (!user) return 0;
    const std::optional<DateTime> lastOpen = DateTime::Parse(user->lastOpen);
    if (!lastOpen) return 0;
    const double seconds = std::trunc(GameNetwork::Current().SecondsSince(*lastOpen));
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    // 90.7 seconds count as 90, and a last opening that lies in the future counts as 0.
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(INT_MAX)));
}

int GameMaster::GetCoinPackValue(int index) {
    const Data::Talent* talent = GameData::Load<Data::Talent>();
    const int level = talent ? talent->Getlevel(coinTalentId) : 0;
    const auto& factors = Config::ShopCoin::listFactor;
    // An index outside the list takes the nearest end, so -1 uses the first factor.
    const int factor = factors[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(factors.size()) - 1))];

    const auto* table = GameConfig::Get<Config::ShopCoin>();
    const Config::ShopCoinBase* row = table ? CoinRowFor(*table, level) : nullptr;
    if (!row) {
        engine::Debug::LogError("coin packs: no row for coin talent level " + std::to_string(level) +
                                " or below in DataCSV/ShopCoinConfig");
        return 0;
    }
    // The product is built in 64 bits and then limited to int's range. A factor of 10 and a row of
    // 50 coins give 30000.
    return SaturateToInt(static_cast<std::int64_t>(factor) * row->coin * 60);
}

int GameMaster::ConvertCoinToGem(int coin) {
    if (coin <= 0) return 0;
    // The rate is coins per gem, rounded down: a pack worth 30000 gives 150. A pack worth less
    // than 200 gives 0, which must be caught before the division below.
    const std::int64_t rate = GetCoinPackValue(gemRatePack) / gemRatePackPrice;
    if (rate <= 0) {
        engine::Debug::LogWarning("gem price of " + std::to_string(coin) +
                                  " coins refused: coin pack 2 is worth less than 200 coins");
        return 0;
    }
    // Rounds up, so a started gem is charged in full: at rate 150, 301 coins cost (301 + 149) /
    // 150 = 3 gems.
    return static_cast<int>((coin + rate - 1) / rate);
}

// home

bool GameMaster::CanClaimChapterReward() {
    const auto* table = GameConfig::Get<Config::ChapterReward>();
    const Data::Battle* battle = GameData::Load<Data::Battle>();
    if (!table || !battle) return false;
    const int claimed = battle->rewardClaim;
    // The claim value serves as the index of the next reward row: at 2, the third row's chapter is
    // compared. Once it equals the table's size, no reward is left.
    if (claimed < 0 || static_cast<std::size_t>(claimed) >= table->listData.size()) return false;
    return battle->highestChapter >= table->listData[static_cast<std::size_t>(claimed)].chapter;
}

void GameMaster::TriggerTutorial() {
    const Data::Tutorial* tutorial = GameData::Load<Data::Tutorial>();
    if (!tutorial) return;
    if (tutorial->tutorialChest && tutorial->tutorialEquip && tutorial->tutorialTalent) {
        const Data::DailyGift* gift = GameData::Load<Data::DailyGift>();
        const bool claimInRange = gift && gift->claim >= 1 && gift->claim <= 5;
        // Comparing the optional with 2 is false when no home pager is registered, so the popup
        // then stays closed.
        if (GameNetwork::isInitialized && claimInRange && GameHooks::HomePage() == 2) GameHooks::OpenDailyGift();
        return;
    }
    // Reached while at least one of the three tutorial flags is still unset; the gift is not
    // considered until all are set.
    GameHooks::ContinueTutorial();
}
