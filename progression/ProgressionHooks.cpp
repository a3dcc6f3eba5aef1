/*
 * Forwards requests from progression to slots that other subsystems fill, and treats an empty slot
 * as an absent feature.
 */
#include "progression/ProgressionHooks.h"

#include "core/GameHooks.h"
#include "core/MonoUtil.h"
#include "engine/core/Time.h"

namespace {

// The home pager's shop page.
constexpr int shopPage = 0;

}  // namespace

void ProgressionHooks::GoToShop(engine::Behaviour& owner) {
    GameHooks::ScrollHomeToPage(shopPage);
    (void)MonoUtil::Schedule(owner, engine::Time::deltaTime(), [] {
        if (const auto scroll = scrollShopToBottom) scroll();
    });
}

std::optional<engine::Vector3> ProgressionHooks::InGameCoinPosition() {
    if (!inGameCoinPosition) return std::nullopt;
    // The slot is copied before the call, so a callback that clears or replaces the slot does not
    // destroy the function that is still running.
    const auto position = inGameCoinPosition;
    return position();
}

bool ProgressionHooks::UpdateInGameCoinText(int coins) {
    if (!updateInGameCoinText) return false;
    const auto update = updateInGameCoinText;
    update(coins);
    return true;
}

void ProgressionHooks::Clear() {
    scrollShopToBottom = nullptr;
    inGameCoinPosition = nullptr;
    updateInGameCoinText = nullptr;
}
