/*
 * Alternates rests with walks and fans, and breaks off a rest for one of two invincible hides
 * chosen by health. BuildMachine wires the states and resets the two flags and the shot clock.
 * While hidden, the state's per-frame callback asks ShotDue whether to fire, and both hides share
 * the one clock in tempTime.
 */
#include "enemies/monsters/Monster_29.h"

#include "combat/IMonsterWeapon.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/InvincibleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/core/Time.h"

void Monster_29::BuildMachine() {
    reach65ThreseHold = false;
    reach25ThreseHold = false;
    tempTime = -1e9f;  // the first shot of a hide leaves at once
    IMonster& face = Face();
    IdleState& idle = AddRestFor(waitInterval, 2, false);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 5.0f, currentMoveSpeed, "Run", 0.0f));
    auto& shoot = AddVolley("shoot", {.angles = {45, 90, 135}});
    const auto back = [&face] { face.PlayAnimation("HideToIdle"); };
    auto& invincible = Named("invincible", Add<InvincibleState>(
                                               4.0f, "Hide", [this] { reach25ThreseHold = true; },
                                               [this](float) {
                                                   // One ring a second gives about four in the 4 s
                                                   // hide.
                                                   if (ShotDue(1)) FireRing();
                                               },
                                               back));
    auto& invincible2 = Named("invincible2", Add<InvincibleState>(
                                                 5.0f, "Hide", [this] { reach65ThreseHold = true; },
                                                 [this](float) {
                                                     // One shot every half second gives about ten in the
                                                     // 5 s hide.
                                                     if (ShotDue(0.5f)) FireAtHero();
                                                 },
                                                 back));

    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(idle, shoot, TimeUpWithSeed(idle, 1));
    Machine().AddTransition(move, shoot, [&move] { return move.IsArrived(); });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    // Neither hide waits for the rest to run out. The two health ranges do not overlap: 0.65 picks
    // this hide, 0.25 the other. If health drops from 0.7 to 0.2 between two rests, this hide is
    // passed over and only the other one starts.
    Machine().AddTransition(idle, invincible2, [this] {
        const float hp = HealthFraction();
        return hp > 0.25f && hp <= 0.65f && !reach65ThreseHold;
    });
    Machine().AddTransition(idle, invincible, [this] { return HealthFraction() <= 0.25f && !reach25ThreseHold; });
    Machine().AddTransition(invincible, idle, [&invincible] { return invincible.stateComplete; });
    Machine().AddTransition(invincible2, idle, [&invincible2] { return invincible2.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}

// A yes also restarts the clock, so call this once per intended shot and fire whenever it returns
// true. With an interval of 0.5 and a last shot at 10.0, a call at 10.4 is refused and one at
// 10.52 passes, making 11.02 the next chance; lateness is not made up.
bool Monster_29::ShotDue(float interval) {
    if (engine::Time::time() - tempTime < interval) return false;
    tempTime = engine::Time::time();
    return true;
}

// Draws a new count and new angles over the full circle for each ring, so no gap can be learned
// from the last one. Aiming comes first, so the fire position is read after the turn.
void Monster_29::FireRing() {
    Face().AutoAimAtHero();
    Face().Weapon().ShootMultipleDirection(1, 0, RandomAngle(Face().RandomRange(20, 25), 0, 360), Face().FirePosition(),
                                           Face().BulletTemplate(ringBullet), false, 0);
}

// The front shot is given no direction, so the aim has to be set just before it.
void Monster_29::FireAtHero() {
    Face().AutoAimAtHero();
    Face().Weapon().CreateBulletFront(1, 0);
}
