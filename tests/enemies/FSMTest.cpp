#include "enemies/FSM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A state that writes every hook into a shared journal ("a+", "a-", "a" for enter, exit and update).
class JournalState : public IState {
public:
    JournalState(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void OnEnter() override { journal.push_back(name + "+"); }
    void OnExit() override { journal.push_back(name + "-"); }
    void OnUpdate() override { journal.push_back(name); }

    std::string name;
    std::vector<std::string>& journal;
};

// A second class, so transitions grouped by class can be told apart from those of JournalState.
class OtherState : public JournalState {
public:
    using JournalState::JournalState;
};

class DeathState : public JournalState {
public:
    using JournalState::JournalState;
    [[nodiscard]] bool IsDeathState() const override { return true; }
};

// A condition that counts how often it was asked.
struct Guard {
    bool value = false;
    int asked = 0;
    FSM::Predicate Get() {
        return [this] {
            ++asked;
            return value;
        };
    }
};

class FSMTest : public testing::Test {
protected:
    std::vector<std::string> journal;
    FSM fsm;

    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(FSMTest, SetStateEntersOnceAndFirstUpdatesInTheNextStep) {
    JournalState a("a", journal), b("b", journal);
    fsm.OnUpdate();  // nothing current yet: nothing runs
    EXPECT_TRUE(Take().empty());

    fsm.SetState(a);
    fsm.SetState(a);  // already current: neither exit nor entry
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+"}));
    fsm.OnUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a"}));

    fsm.SetState(b);  // exit before entry
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-", "b+"}));
    EXPECT_EQ(fsm.CurrentState(), &b);
}

TEST_F(FSMTest, OneTransitionPerFrameAndTheNewStateUpdatesAtOnce) {
    JournalState a("a", journal);
    OtherState b("b", journal);
    DeathState c("c", journal);
    fsm.AddTransition(a, b, [] { return true; });
    fsm.AddTransition(b, c, [] { return true; });
    fsm.SetState(a);
    Take();

    fsm.OnUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a-", "b+", "b"}));
    fsm.OnUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"b-", "c+", "c"}));
    fsm.OnUpdate();  // c has no transitions: it stays
    EXPECT_EQ(Take(), (std::vector<std::string>{"c"}));
}

TEST_F(FSMTest, AnyTransitionsComeFirstAndTheFirstTrueOneWins) {
    JournalState idle("idle", journal);
    OtherState walk("walk", journal), rest("rest", journal);
    Guard own, first, second;
    fsm.AddTransition(idle, walk, own.Get());
    fsm.AddAnyTransition(rest, first.Get());
    fsm.AddAnyTransition(walk, second.Get());
    fsm.SetState(idle);
    Take();

    own.value = first.value = second.value = true;
    fsm.OnUpdate();
    EXPECT_EQ(fsm.CurrentState(), &rest);
    EXPECT_EQ(second.asked, 0);  // conditions after the first true one are not evaluated
    EXPECT_EQ(own.asked, 0);
}

TEST_F(FSMTest, AnyTransitionIntoTheCurrentStateParksIt) {
    JournalState idle("idle", journal);
    OtherState walk("walk", journal);
    Guard heroDead, idleOver;
    fsm.AddTransition(idle, walk, idleOver.Get());
    fsm.AddAnyTransition(idle, heroDead.Get());
    fsm.SetState(idle);
    Take();

    heroDead.value = idleOver.value = true;
    for (int frame = 0; frame < 3; ++frame) fsm.OnUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"idle", "idle", "idle"}));  // chosen, then nothing: no re-entry
    EXPECT_EQ(idleOver.asked, 0);

    heroDead.value = false;
    fsm.OnUpdate();
    EXPECT_EQ(fsm.CurrentState(), &walk);
}

// Whatever any-transition a species registered before its die transition, a death state is examined first;
// several death transitions keep their own order.
TEST_F(FSMTest, DeathTransitionsAreExaminedBeforeEveryOther) {
    JournalState idle("idle", journal);
    OtherState walk("walk", journal);
    DeathState dieA("dieA", journal), dieB("dieB", journal);
    Guard heroDead, noHealth, split;
    fsm.AddAnyTransition(idle, heroDead.Get());
    fsm.AddAnyTransition(dieA, noHealth.Get());
    fsm.AddAnyTransition(dieB, split.Get());
    fsm.SetState(walk);

    heroDead.value = noHealth.value = split.value = true;
    fsm.OnUpdate();
    EXPECT_EQ(fsm.CurrentState(), &dieA);
    EXPECT_EQ(heroDead.asked, 0);
    EXPECT_EQ(split.asked, 0);
    fsm.OnUpdate();  // the die transition keeps holding: the monster stays dead
    EXPECT_EQ(fsm.CurrentState(), &dieA);
}

// Transitions belong to the class of their source: one registered from `volleyA` is a candidate while `volleyB`
// (the same class) is current, and the conditions run in registration order.
TEST_F(FSMTest, TransitionsAreGroupedByTheSourceClass) {
    JournalState volleyA("volleyA", journal), volleyB("volleyB", journal);
    OtherState idle("idle", journal), walk("walk", journal);
    Guard fromA, fromB;
    fsm.AddTransition(volleyA, idle, fromA.Get());
    fsm.AddTransition(volleyB, walk, fromB.Get());
    fsm.SetState(volleyB);

    fromA.value = fromB.value = true;
    fsm.OnUpdate();
    EXPECT_EQ(fsm.CurrentState(), &idle);
    EXPECT_EQ(fromB.asked, 0);
}

TEST_F(FSMTest, RegistrationActionsRunOnceAtOnce) {
    JournalState a("a", journal);
    OtherState b("b", journal);
    int ordinary = 0, any = 0;
    fsm.AddTransition(
        a, b, [] { return true; }, [&] { ++ordinary; });
    fsm.AddAnyTransition(
        a, [] { return false; }, [&] { ++any; });
    EXPECT_EQ(ordinary, 1);
    EXPECT_EQ(any, 1);
    fsm.SetState(a);
    fsm.OnUpdate();  // the transition is taken; its action does not run again
    EXPECT_EQ(fsm.CurrentState(), &b);
    EXPECT_EQ(ordinary, 1);
}

// Before the first SetState only any-transitions can fire.
TEST_F(FSMTest, AnyTransitionCanStartAnEmptyMachine) {
    JournalState a("a", journal);
    fsm.AddAnyTransition(a, [] { return true; });
    fsm.OnUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a+", "a"}));
}

}  // namespace
