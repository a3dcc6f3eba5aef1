#pragma once
// Where the subsystems above progression plug into it: the shop page's scroll to its coin packs, and the
// run HUD's coin counter that the in-run coin fly-in lands on. Every slot stays empty until its owner fills it; an
// empty slot reads as "not there", so progression runs and is tested on its own.

#include "engine/math/Math.h"

#include <functional>
#include <optional>

namespace engine {
class Behaviour;
}

class ProgressionHooks {
public:
    // Scrolls the shop page to its bottom (the gem and coin packs).
    static inline std::function<void()> scrollShopToBottom;
    // The world position of the run HUD's coin icon.
    static inline std::function<engine::Vector3()> inGameCoinPosition;
    // Adds to the run HUD's displayed coin counter (the run's total is credited by the run itself).
    static inline std::function<void(int coins)> updateInGameCoinText;

    // Moves the home pager to the shop and, one frame later (a delayed call of `owner`), scrolls the shop to its
    // bottom.
    static void GoToShop(engine::Behaviour& owner);

    [[nodiscard]] static std::optional<engine::Vector3> InGameCoinPosition();
    static bool UpdateInGameCoinText(int coins);

    // Every slot empty again (tests).
    static void Clear();
};
