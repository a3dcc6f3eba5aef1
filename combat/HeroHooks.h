#pragma once
// Where the hero meets what builds on it: the in-run HUD (its joystick, showing the joystick and the level label).
// Every slot stays empty until its owner fills it; an empty slot does nothing (no joystick), so the hero runs and is
// tested on its own.

#include <functional>

class Joystick;

class HeroHooks {
public:
    // The HUD: its joystick (null without one), showing or hiding the joystick, showing or hiding the level label.
    static inline std::function<Joystick*()> joystick;
    static inline std::function<void(bool shown)> joystickEnable;
    static inline std::function<void(bool shown)> labelLevelEnable;

    // The slots' answers.
    [[nodiscard]] static Joystick* GetJoystick();
    static void JoystickEnable(bool shown);
    static void LabelLevelEnable(bool shown);

    // Every slot empty again (tests).
    static void Clear();
};
