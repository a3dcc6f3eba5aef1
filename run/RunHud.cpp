/*
 * Passes each HUD request to the slot the HUD has filled, and drops it when the slot is empty. The
 * fade differs: its callback carries the caller's next step, so it has to run with or without a
 * HUD.
 */
#include "run/RunHud.h"

#include <utility>

namespace {

template <class F, class... Args>
void CallIfSet(const F& slot, Args&&... args) {
    // The test matters because calling an empty std::function throws std::bad_function_call.
    if (slot) slot(std::forward<Args>(args)...);
}

}  // namespace

void RunHud::Open() { CallIfSet(open); }
void RunHud::Close() { CallIfSet(close); }

void RunHud::Fading(std::function<void()> whenDark) {
    if (fading) {
        fading(std::move(whenDark));
    } else if (whenDark) {
        // No HUD means no dark moment to wait for, so the callback runs before Fading returns.
        whenDark();
    }
}

void RunHud::EnableSlider(bool value) { CallIfSet(enableSlider, value); }
void RunHud::SetRoom(int room) { CallIfSet(setRoom, room); }
void RunHud::SetCoins(int coins) { CallIfSet(setCoins, coins); }
void RunHud::SetLevel(int level, float fill, bool maxLevel) { CallIfSet(setLevel, level, fill, maxLevel); }
void RunHud::SetProgressAlpha(float alpha) { CallIfSet(setProgressAlpha, alpha); }
void RunHud::ShowJoystick(bool shown) { CallIfSet(showJoystick, shown); }
void RunHud::ResetJoystick() { CallIfSet(resetJoystick); }
void RunHud::DespawnLabels() { CallIfSet(despawnLabels); }

void RunHud::Clear() {
    open = nullptr;
    close = nullptr;
    fading = nullptr;
    enableSlider = nullptr;
    setRoom = nullptr;
    setCoins = nullptr;
    setLevel = nullptr;
    setProgressAlpha = nullptr;
    showJoystick = nullptr;
    resetJoystick = nullptr;
    despawnLabels = nullptr;
}
