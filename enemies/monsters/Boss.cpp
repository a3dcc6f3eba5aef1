/*
 * Gives boss species their health bar on the HUD, names for their states, and ready-made pieces of
 * an attack graph. AddVolley and AddRest build states, TimeUp and TimeUpWithSeed build the
 * conditions that end a rest, and AddAlternation and AddCycle join walk, attacks and rest into a
 * loop. The loops keep their place in the phase flags, which the transition conditions both read
 * and write, so the order of registration and of testing matters.
 */
#include "enemies/monsters/Boss.h"

#include "core/ui/PopupManager.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/core/Random.h"
#include "run/LevelManager.h"
#include "run/ui/InGameMainScreen.h"

#include <algorithm>
#include <utility>

void Boss::InitHpSlider() {
    LevelManager::Instance().EnableSlider(false);
    if (auto* hud = PopupManager::Get<InGameMainScreen>()) hud->ChangeBossName(bossName);
    UpdateHp();
}

void Boss::UpdateHp() {
    if (auto* hud = PopupManager::Get<InGameMainScreen>()) {
        // Health below zero shows as 0, and the cast cuts fractions: 0.6 also shows as 0, which
        // agrees with the die transition's limit of 1.
        hud->ChangeBossHp(static_cast<int>(stats.hp.baseValue), std::max(0, static_cast<int>(health)));
    }
}

void Boss::Initiallize() {
    // Must come before the base call, which runs BuildMachine and with it the naming of the new
    // states; clearing afterwards would lose those names.
    names.clear();  // the states of the last set-up go with it
    Monster::Initiallize();
}

// Empty when there is no current state or it was given no name. The view points into names, so it
// must not be kept past the next set-up.
std::string_view Boss::CurrentStateName() const {
    const IState* current = Machine().CurrentState();
    for (const auto& [state, name] : names) {
        if (state == current) return name;
    }
    return {};
}

// 250 health of a base of 1000 gives 0.25. Without a base the result is 0, where Monster's version
// gives 1.
float Boss::HealthFraction() const {
    const float base = stats.hp.baseValue;
    return base > 0 ? health / base : 0.0f;
}

std::vector<int> Boss::RandomAngle(int length, int low, int high) {
    std::vector<int> angles;
    // Also keeps a negative length from turning into a huge size in the reserve below.
    if (length <= 0) return angles;
    angles.reserve(static_cast<std::size_t>(length));
    angles.push_back(90);
    // The second draw is added to the first, so an angle can leave the given range: with low 30, a
    // draw of 30 and a shift of -3 give 27. A length of 3 yields 90 and two such angles.
    for (int i = 1; i < length; ++i) angles.push_back(engine::Random::Range(low, high) + engine::Random::Range(-5, 6));
    return angles;
}

ShootBulletState& Boss::AddVolley(std::string name, Volley volley, std::function<void()> onExit) {
    return Named(std::move(name),
                 Add<ShootBulletState>(Face().Weapon(), volley.passes, volley.delayMs, std::move(volley.angles),
                                       volley.aimed, std::move(volley.animation), std::move(volley.bullet),
                                       volley.randomDelay, std::move(onExit)));
}

IdleState& Boss::AddRest(int choices, bool facesHero) { return AddRestFor(timeToNextState, choices, facesHero); }

IdleState& Boss::AddRestFor(float interval, int choices, bool facesHero) {
    return Named("idle", Add<IdleState>(interval, std::function<void()>{}, choices, facesHero));
}

FSM::Predicate Boss::TimeUp(const IdleState& idle) {
    return [&idle] { return idle.time <= 0; };
}

// Lets several transitions leave one rest: with seeds 0, 1 and 2 registered, the one equal to the
// rest's stateSeed opens when the time is up.
FSM::Predicate Boss::TimeUpWithSeed(const IdleState& idle, int seed) {
    return [&idle, seed] { return idle.time <= 0 && idle.stateSeed == seed; };
}

void Boss::AddAlternation(const FSM::Predicate& arrived, IState& walk, ShootBulletState& first,
                          ShootBulletState& second, IdleState& rest) {
    second.action = [this] { phase1Complete = false; };
    Machine().AddTransition(walk, first, [this, arrived] { return arrived() && !phase1Complete; });
    // The flag is set whenever this condition is tested, not only when the volley is complete.
    // Both volleys are ShootBulletState and the machine groups transitions by class, so it is
    // tested during second as well; first.stateComplete must be false by then, or second would be
    // left early.
    Machine().AddTransition(first, rest, [this, &first] {
        phase1Complete = true;
        return first.stateComplete;
    });
    Machine().AddTransition(walk, second, [this, arrived] { return arrived() && phase1Complete; });
    Machine().AddTransition(second, rest, Completed(second));
}

// From all flags clear, the walk leads to one, whose exit test sets phase 1 and clears 2; then to
// two, which sets 2 and clears 3; then to three, which sets 3 and clears 1, so one opens again. If
// the last states share a class, all their exit tests run each frame, but the one that returns
// true is the last to run and its flags stand.
void Boss::AddCycle(const FSM::Predicate& arrived, IState& walk, const Step& one, const Step& two, const Step& three,
                    IdleState& rest) {
    phase1Complete = false;
    phase2Complete = false;
    phase3Complete = false;
    const auto inner = [this](const Step& step) {
        // For a step of a single state this edge would lead back to itself, and being registered
        // ahead of the exit to rest it would win while firstDone holds, with SetState doing
        // nothing.
        if (&step.first != &step.last) Machine().AddTransition(step.first, step.last, step.firstDone);
    };
    Machine().AddTransition(walk, one.first, [this, arrived] { return arrived() && !phase1Complete; });
    inner(one);
    Machine().AddTransition(one.last, rest, [this, done = one.lastDone] {
        phase1Complete = true;
        phase2Complete = false;
        return done();
    });
    Machine().AddTransition(walk, two.first,
                            [this, arrived] { return arrived() && phase1Complete && !phase2Complete; });
    inner(two);
    Machine().AddTransition(two.last, rest, [this, done = two.lastDone] {
        phase2Complete = true;
        phase3Complete = false;
        return done();
    });
    Machine().AddTransition(walk, three.first, [this, arrived] {
        return arrived() && phase2Complete && phase1Complete && !phase3Complete;
    });
    inner(three);
    Machine().AddTransition(three.last, rest, [this, done = three.lastDone] {
        phase3Complete = true;
        phase1Complete = false;
        return done();
    });
}
