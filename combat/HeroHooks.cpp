/*
 * Each forwarder tests its slot first, because calling an empty std::function throws; assigning
 * nullptr empties a slot again.
 */
#include "combat/HeroHooks.h"

Joystick* HeroHooks::GetJoystick() { return joystick ? joystick() : nullptr; }

void HeroHooks::JoystickEnable(bool shown) {
    if (joystickEnable) joystickEnable(shown);
}

void HeroHooks::LabelLevelEnable(bool shown) {
    if (labelLevelEnable) labelLevelEnable(shown);
}

void HeroHooks::Clear() {
    joystick = nullptr;
    joystickEnable = nullptr;
    labelLevelEnable = nullptr;
}
