#include "combat/HeroHooks.h"

Joystick* HeroHooks::GetJoystick() { return joystick ? joystick() : nullptr; }

void HeroHooks::JoystickEnable(bool shown) {
    if (joystickEnable) joystickEnable(shown);
}

void HeroHooks::LabelLevelEnable(bool shown) {
    if (labelLevelEnable) labelLevelEnable(shown);
}

void HeroHooks::Run(const RoomEffect& effect, CharacterControl& hero) {
    if (effect) effect(hero);
}

void HeroHooks::Clear() {
    joystick = nullptr;
    joystickEnable = nullptr;
    labelLevelEnable = nullptr;
    poisonAllEnemiesInRoom = nullptr;
    dealRandomLightningDamage = nullptr;
    randomBurnEnemies = nullptr;
    randomFreezeEnemies = nullptr;
    burnNearbyEnemies = nullptr;
    lightningDamageNearbyEnemies = nullptr;
    summonShadowClone = nullptr;
    freezeWhoHitYou = nullptr;
}
