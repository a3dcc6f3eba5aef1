#pragma once
// Where the hero meets what builds on it: the in-run HUD (its joystick, showing the joystick and the level label)
// and the timed element effects of the abilities (room entry, the freeze of whoever hits the hero). Every slot
// stays empty until its owner fills it; an empty slot does nothing (no joystick, no effect), so the hero runs and is
// tested on its own.

#include <functional>

class CharacterControl;
class EntityBase;
class Joystick;
namespace engine {
class GameObject;
}

class HeroHooks {
public:
    // The HUD: its joystick (null without one), showing or hiding the joystick, showing or hiding the level label.
    static inline std::function<Joystick*()> joystick;
    static inline std::function<void(bool shown)> joystickEnable;
    static inline std::function<void(bool shown)> labelLevelEnable;

    // The element effects a room entry starts, in the order the hero starts them; each gets the hero, which hosts
    // its routines, and reads the room's monsters from CombatHooks::ListMonster().
    using RoomEffect = std::function<void(CharacterControl& hero)>;
    static inline RoomEffect poisonAllEnemiesInRoom;
    static inline RoomEffect dealRandomLightningDamage;
    static inline RoomEffect randomBurnEnemies;
    static inline RoomEffect randomFreezeEnemies;
    static inline RoomEffect burnNearbyEnemies;
    static inline RoomEffect lightningDamageNearbyEnemies;
    // The shadow clone of the room: the hero and its clone template.
    static inline std::function<void(CharacterControl& hero, const engine::GameObject& shadowClone)> summonShadowClone;
    // Arms the freeze of an attacker that hit the hero, for `seconds`; the hero's hit callback sets it off.
    static inline std::function<void(CharacterControl& hero, EntityBase& attacker, float seconds)> freezeWhoHitYou;

    // The slots' answers.
    [[nodiscard]] static Joystick* GetJoystick();
    static void JoystickEnable(bool shown);
    static void LabelLevelEnable(bool shown);
    // Runs an effect slot when it is filled.
    static void Run(const RoomEffect& effect, CharacterControl& hero);

    // Every slot empty again (tests).
    static void Clear();
};
