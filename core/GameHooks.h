#pragma once
// Where the subsystems above core plug into its helpers and dialogs: the home pager, the
// daily gift popup, the tutorial screen, the wallet, the sound player and the room map reader. Every slot stays empty
// until its owner fills it when it registers; an empty slot reads as "not there" (no home screen, no gems, no map), so
// the foundation runs and is tested on its own.

#include "engine/core/JsonReader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RoomData;

class GameHooks {
public:
    // The home pager: the page it shows now (0 shop .. 4) and an animated change of page.
    static inline std::function<int()> homePage;
    static inline std::function<void(int page)> scrollHomeToPage;

    // Opens the daily gift popup.
    static inline std::function<void()> openDailyGift;
    // Continues the first unfinished step of the home tutorial.
    static inline std::function<void()> continueTutorial;

    // The wallet: the player's gems, and a signed change of them that is saved at once and shown on the counters.
    static inline std::function<int()> gems;
    static inline std::function<void(int change)> changeGems;

    // Plays a sound effect by id (the AudioManager once the screen framework is registered).
    static inline std::function<void(const std::string& id)> playSound;

    // Builds a room map from its parsed JSON, given as a reader whose file is the map's path; a member of the wrong
    // kind throws engine::JsonError naming the file and the member (the map is then no map).
    static inline std::function<std::shared_ptr<RoomData>(const engine::JsonReader& map)> readRoomData;

    // The slots' answers; each is empty when its slot is.
    [[nodiscard]] static std::optional<int> HomePage();
    static bool ScrollHomeToPage(int page);
    static bool OpenDailyGift();
    static bool ContinueTutorial();
    [[nodiscard]] static int Gems();  // 0 without a wallet
    static bool ChangeGems(int change);
    static bool PlaySound(const std::string& id);

    // Every slot empty again (tests).
    static void Clear();
};
