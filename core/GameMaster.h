#pragma once
// Scene-wide helpers, all static: the 720 x 1280 reference UI and the conversion of world points onto it, the room
// maps and room models, abilities made from their table rows, the seconds the app spent closed, the coin packs'
// values and the coin-to-gem rate, the chapter milestone test and the home screen's tutorial-or-gift step.
// The camera fields are set when the GameMaster object is created (the scene's cameras exist by then).

#include "core/RoomType.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>

class CameraController;
class RoomData;
namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace Config {
struct AbilityBase;
}

class GameMaster : public engine::Behaviour {
public:
    // The world camera (tagged "MainCamera") and the UI camera (tagged "NGUICamera"), found at creation; the camera
    // rig on the main camera sets itself when it is created.
    static inline engine::Ref<engine::Camera> mainCamera;
    static inline engine::Ref<engine::Camera> nguiCamera;
    static inline engine::Ref<CameraController> cameraController;

    // The reference size of the UI, in UI units.
    static constexpr float screenWidth = 720;
    static constexpr float screenHeight = 1280;

    // Where a viewport point (0..1 from the bottom left) lies on the reference UI of a screen with this aspect
    // (width / height): the UI keeps its height of 1280 on screens wider than 9:16 and its width of 720 on narrower
    // ones.
    [[nodiscard]] static engine::Vector2 ViewportToReference(engine::Vector2 viewport, float aspect);
    // Where a world point shows on the reference UI, through the main camera; (0, 0) without one.
    [[nodiscard]] static engine::Vector2 WorldToScreenPoint(const engine::Vector3& position);

    // Room maps: "DataMap/Chapter{chapter}/Room_{letter}_{room}_{random}", the letter from the room type (an
    // Event room shares the Empty room's map). GetRoomData is empty when the map is missing or does not read as a
    // room map (logged), or when no reader is registered.
    [[nodiscard]] static std::string GetRoomDataPath(int chapter, int room, int random, RoomType roomType);
    [[nodiscard]] static std::shared_ptr<RoomData> GetRoomData(int chapter, int room, int random, RoomType roomType);
    // The room model's name in the "RoomPrefab" list, "Chapter{chapter}Room11x{height}", and its template (null
    // when the list lacks it).
    [[nodiscard]] static std::string GetRoomModelName(int chapter, int height);
    [[nodiscard]] static const engine::GameObject* GetRoomModel(int chapter, int height);

    // A new ability for an ability id, made by its row's class name and carrying the row's id, stack, name,
    // description and class name; the caller owns it. Empty (logged) for an id without a row or an unknown class.
    [[nodiscard]] static std::unique_ptr<Config::AbilityBase> CreateInstanceAbilityClass(int abilityID);

    // Whole seconds from the last pause or quit (Data::User::lastOpen) to the game clock, in [0, INT_MAX]; 0 when
    // that time is empty or unreadable, or the clock went back.
    [[nodiscard]] static int GetTotalOfflineTime();

    // Coins of coin pack `index` (clamped to 0..2) at the coin talent's level; saturates at INT_MAX. A level
    // without its own row of the coin table uses the nearest lower row; 0 (logged) when there is none.
    [[nodiscard]] static int GetCoinPackValue(int index);
    // Gems asked for `coin` coins, at the rate of the 200-gem pack (coins per gem), rounded up: any price of at
    // least one coin costs at least one gem. 0 means the purchase is refused: no price, or a rate of 0 (pack 2
    // worth less than 200 coins).
    [[nodiscard]] static int ConvertCoinToGem(int coin);

    // Whether the next chapter milestone reward can be claimed: one is left and its chapter has been cleared.
    [[nodiscard]] static bool CanClaimChapterReward();

    // After a run returns home or the rating prompt closes: with the home tutorial done, offers the daily gift
    // (web time known, 1..5 gifts taken, the home pager on the battle page); otherwise continues the tutorial.
    static void TriggerTutorial();

    // Letter of the room type in room map names.
    [[nodiscard]] static char RoomTypeLetter(RoomType roomType);

protected:
    void Awake() override;
};
