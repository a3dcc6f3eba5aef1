#pragma once
// What makes a monster a boss: its health shows on the HUD's boss bar instead of a bar over its head, and the
// experience bar gives way to that bar while it lives (the run turns the experience bar back on when the room is
// cleared or a run starts; several bosses alive at once share the bar, which shows whichever was set up or hit last).
// The boss flag itself (no hurt animation, bonus damage against bosses) is the template's.
//
// The bosses write their graphs in the words of their species tables, which this frame provides: a rest that draws
// one of k moves and may face the hero; a volley as passes x angles with its pause, aim, animation and bullet; the
// random fans; the tables' conditions (the rest's timer and seed, arrival, completion); health as a fraction of the
// base health; and the alternation of two volleys after walks that several bosses share.

#include "enemies/Monster.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IdleState;
class ShootBulletState;

class Boss : public Monster {
public:
    std::string bossName;  // template: the language key of the name over the boss bar

    // Hides the experience bar and shows the boss bar, then fills it; the boss gets no floating bar (sliderBase
    // stays empty). Runs inside the base set-up, before the species builds its machine.
    void InitHpSlider() override;
    // The boss bar: the base health and the health truncated toward zero (never shown below 0). After every hit.
    void UpdateHp() override;

    void Initiallize() override;

    // The species' own name of the current state ("idle", "move", "phase1" ...; "" for one it leaves unnamed).
    [[nodiscard]] std::string_view CurrentStateName() const;

    // health / base health, in floating point (the monster table's base health is positive for every row).
    [[nodiscard]] float HealthFraction() const;

    // A fan of `length` whole angles: 90 first, every other a random integer in [low, high) plus one in [-5, 6).
    [[nodiscard]] static std::vector<int> RandomAngle(int length, int low, int high);

protected:
    // A volley of the tables: `passes` passes over `angles` (degrees against the facing: 90 ahead, 0 right, 180
    // left), `delayMs` after each pass, aimed at the hero at the hit frame, the attack animation ("" = the default
    // ranged one), the bullet template's name ("" = the monster's own), random pauses of 100 to 999 ms instead.
    struct Volley {
        int passes = 1;
        std::vector<int> angles{};
        int delayMs = 0;
        bool aimed = true;
        std::string animation{};
        std::string bullet{};
        bool randomDelay = false;
    };
    ShootBulletState& AddVolley(std::string name, Volley volley, std::function<void()> onExit = {});

    // A state of this set-up under its name in the species' table.
    template <class S>
    S& Named(std::string name, S& state) {
        names.emplace_back(&state, std::move(name));
        return state;
    }

    // The rest of the tables ("idle"): the template's waiting time (or `interval`), the seed drawn from `choices`
    // moves, facing the hero at entry.
    IdleState& AddRest(int choices = 0, bool facesHero = false);
    IdleState& AddRestFor(float interval, int choices, bool facesHero);

    // The tables' conditions. T: the rest's timer has run out (it keeps its last value while another state is
    // current); T and S=k; A(x); C(x).
    [[nodiscard]] static FSM::Predicate TimeUp(const IdleState& idle);
    [[nodiscard]] static FSM::Predicate TimeUpWithSeed(const IdleState& idle, int seed);
    template <class S>
    [[nodiscard]] static FSM::Predicate Arrived(const S& state) {
        return [&state] { return state.IsArrived(); };
    }
    template <class S>
    [[nodiscard]] static FSM::Predicate Completed(const S& state) {
        return [&state] { return state.stateComplete; };
    }

    // Two volleys in turn after walks: `walk` ends in `first` until it has been fired (its completion sets
    // phase1Complete, examined every frame while a volley is current), then in `second`, whose exit clears the flag
    // again. Both volleys lead back to `rest`. The flag belongs to one life: it is cleared here, at every set-up.
    template <class W>
    void AlternateVolleys(W& walk, ShootBulletState& first, ShootBulletState& second, IdleState& rest) {
        phase1Complete = false;
        AddAlternation(Arrived(walk), walk, first, second, rest);
    }

    // A cycle of three steps after short chases: the chase ends in step one until it is done, then in step two,
    // then in three, and again from one. A step is one state or two in a row (`first` then `last`); finishing a
    // step's last state leads back to `rest` and, examined every frame while a state of that class is current,
    // marks the step done and the next one not done. The flags belong to one life: cleared here, at every set-up.
    struct Step {
        IState& first;
        FSM::Predicate firstDone;  // empty for a step of one state
        IState& last;
        FSM::Predicate lastDone;
    };
    template <class W>
    void CycleThreeSteps(W& walk, const Step& one, const Step& two, const Step& three, IdleState& rest) {
        AddCycle([&walk] { return walk.isArrived; }, walk, one, two, three, rest);
    }

    bool phase1Complete = false;  // the first of two alternating volleys (the first step of a cycle) is done
    bool phase2Complete = false;  // the cycle's second step is done
    bool phase3Complete = false;  // the cycle's third step is done

private:
    std::vector<std::pair<const IState*, std::string>> names;  // this set-up's states, by name

    void AddCycle(const FSM::Predicate& arrived, IState& walk, const Step& one, const Step& two, const Step& three,
                  IdleState& rest);
    void AddAlternation(const FSM::Predicate& arrived, IState& walk, ShootBulletState& first, ShootBulletState& second,
                        IdleState& rest);
};
