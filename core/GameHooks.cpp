/*
 * Lets core call functions that other subsystems have put into static slots. Actions go through
 * RunSlot, which reports whether the slot was filled; HomePage gives nullopt for an empty slot,
 * because 0 is itself a page.
 */
#include "core/GameHooks.h"

namespace {

// Calls a copy of the slot: the action may refill its own slot.
template <class F, class... Args>
bool RunSlot(const F& slot, Args... args) {
    if (!slot) return false;
    const F action = slot;
    action(args...);
    return true;
}

}  // namespace

std::optional<int> GameHooks::HomePage() {
    if (!homePage) return std::nullopt;
    return homePage();
}

bool GameHooks::ScrollHomeToPage(int page) { return RunSlot(scrollHomeToPage, page); }

bool GameHooks::OpenDailyGift() { return RunSlot(openDailyGift); }

bool GameHooks::ContinueTutorial() { return RunSlot(continueTutorial); }

int GameHooks::Gems() { return gems ? gems() : 0; }

bool GameHooks::ChangeGems(int change) { return RunSlot(changeGems, change); }

bool GameHooks::PlaySound(const std::string& id) { return RunSlot(playSound, id); }

// Each slot is named here by hand, so a new one needs its own line or it stays filled after Clear.
void GameHooks::Clear() {
    homePage = nullptr;
    scrollHomeToPage = nullptr;
    openDailyGift = nullptr;
    continueTutorial = nullptr;
    gems = nullptr;
    changeGems = nullptr;
    playSound = nullptr;
    readRoomData = nullptr;
}
