#pragma once
// The scripted player: looks at the game before each frame as a player looks at the screen, and answers with a
// finger. On the home screen it taps Play on the battle page (the page's taskbar tab first when another page shows;
// the guided tutorial's spotlighted button; a dialog's close). In a run it walks towards the nearest monster until
// it sees it near, stands still so the hero fires, steps sideways away from projectiles that head for it (to the
// side that has room), steps out from under a monster that walked onto it, walks to the angel or the magician when
// one waits, and walks to the gate when the room is clear. On the run's screens it
// picks the first ability offered, takes the angel's first offer, declines the devil, spins the wheel, declines the
// revive and taps through the result screen. Its only input is the joystick's drags and taps on buttons found in
// the UI tree by their names.

#include "engine/math/Math.h"

#include <cstdint>
#include <map>
#include <string>

class CharacterControl;
class LevelManager;
namespace engine {
class GameObject;
}

namespace autoplay {

class PlayerInput;

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(PlayerInput& input) : input_(input) {}

    // One look before a frame of `frameSeconds` and the input it makes.
    void Step(float frameSeconds);

    // Taps on the battle page's Play button so far (each starts a run when the energy allows).
    [[nodiscard]] int PlayTaps() const { return playTaps_; }
    // Whether the home screen shows the battle page with nothing over it (a run has ended, or none began).
    [[nodiscard]] bool AtBattlePage() const;
    // Play is tapped only while this holds.
    bool mayStartRun = true;
    // While set, the run is left through the pause screen's Home (its rewards are lost, as for a player).
    bool leaveRun = false;

    // How close a monster must be, in world units, before the hero stops to fire at it.
    static constexpr float fireRange = 6.5f;
    // Projectiles due within this many seconds and passing closer than this are stepped away from.
    static constexpr float dodgeHorizon = 0.7f;
    static constexpr float dodgeMiss = 0.9f;
    // Screen pixels of a full joystick push.
    static constexpr float stickReach = 80;

private:
    // screens
    bool HandleScreens();
    bool HandleHome();
    bool TapNamed(const engine::GameObject& screen, const char* name);
    // A tap on `button` of `screen` (named on standard error), then a pause before the next one.
    void Tap(const engine::GameObject& screen, const engine::GameObject& button);

    // the room
    void Steer(LevelManager& run, CharacterControl& hero);
    [[nodiscard]] bool Dodge(const engine::Vector3& hero, engine::Vector3& away);
    // Whether a step from `from` along `direction` has room: no wall, obstacle or water just ahead.
    [[nodiscard]] static bool IsOpen(const engine::Vector3& from, const engine::Vector3& direction);
    // The direction to walk towards `to` along the room's navigation mesh.
    [[nodiscard]] engine::Vector3 PathDirection(const engine::Vector3& from, const engine::Vector3& to) const;
    void Walk(engine::Vector3 direction);
    void Stand();
    [[nodiscard]] engine::Vector2 StickCentre() const;

    PlayerInput& input_;
    float now_ = 0;         // seconds of frames seen
    float nextTap_ = 0;     // no tap before this time: a screen gets time to answer
    float dodgeUntil_ = 0;  // a step aside runs until then
    engine::Vector3 dodgeDirection_{0.0f};
    float unstickUntil_ = 0;  // a step around an obstacle runs until then
    engine::Vector3 unstickDirection_{0.0f};
    int unstickSide_ = 1;
    // where the hero stood when it last made headway, and when
    engine::Vector3 progressAt_{0.0f};
    float progressTime_ = 0;
    bool walking_ = false;
    engine::Vector2 stickDirection_{0.0f};
    int playTaps_ = 0;
    // the screen on top and since when it showed none of the buttons its answer names
    std::uint64_t waitingOn_ = 0;  // instance id
    float waitingSince_ = 0;
    int room_ = -1;  // the room the hero is in, to reset its plans at a change
    bool npcMet_ = false;
};

}  // namespace autoplay
