#pragma once
// What the run asks of its in-run HUD: the gate fade, the experience and boss bars, the room and coin labels, the
// level display, the progress group, the joystick, and opening and closing the HUD. The HUD fills these slots when
// it registers; an empty slot does nothing, except the fade, which then runs its callback at once (a run without a
// HUD still moves from room to room).

#include <functional>
#include <string>

class RunHud {
public:
    static inline std::function<void()> open;
    static inline std::function<void()> close;
    // Darkens the screen, runs `whenDark` once it is fully dark, then clears again.
    static inline std::function<void(std::function<void()> whenDark)> fading;
    // Experience bar shown when true, the boss bar when false.
    static inline std::function<void(bool value)> enableSlider;
    static inline std::function<void(int room)> setRoom;
    static inline std::function<void(int coins)> setCoins;
    // The level label and the experience bar's fill (0..1); maxLevel shows the max-level marker instead.
    static inline std::function<void(int level, float fill, bool maxLevel)> setLevel;
    // Opacity of the progress group (room label and bars), 0..1.
    static inline std::function<void(float alpha)> setProgressAlpha;
    static inline std::function<void(bool shown)> showJoystick;
    static inline std::function<void()> resetJoystick;
    // Floating labels and HP bars back to their pools.
    static inline std::function<void()> despawnLabels;

    static void Open();
    static void Close();
    static void Fading(std::function<void()> whenDark);
    static void EnableSlider(bool value);
    static void SetRoom(int room);
    static void SetCoins(int coins);
    static void SetLevel(int level, float fill, bool maxLevel);
    static void SetProgressAlpha(float alpha);
    static void ShowJoystick(bool shown);
    static void ResetJoystick();
    static void DespawnLabels();

    // Every slot empty again (tests).
    static void Clear();
};
