#include "StartupTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// A receiver whose operations record what reached them.
struct Probe {
    explicit Probe(std::string name = "", std::vector<std::string>* journal = nullptr)
        : name(std::move(name)), journal(journal) {}
    std::string name;
    std::vector<std::string>* journal = nullptr;
    std::vector<float> values;
    int calls = 0;
    std::function<void()> onCall;

    void OnFrame(float value) {
        values.push_back(value);
        Record();
    }
    void OnPlain() { Record(); }
    void Record() {
        ++calls;
        if (journal) journal->push_back(name);
        if (onCall) onCall();
    }
};

using FrameCallback = GameUpdate::FrameCallback;
using Callback = GameUpdate::Callback;

// The hub's arithmetic over frames of up to 5 s: the frame-time clamp is raised so such a frame counts whole (the
// clamp has its own test, in the engine's scene tests).
class GameUpdateTest : public StartupTest {
protected:
    GameUpdateTest() { engine::Time::SetMaximumDeltaTime(5.0f); }
};

// Every kind of callback: adding the same receiver and operation twice registers it once, one removal (with a
// freshly made callback) is enough, and removing what is not there does nothing.
TEST_F(GameUpdateTest, AddIsIdempotentAndOneRemoveSuffices) {
    struct Kind {
        const char* name;
        std::function<void(Probe&)> add;
        std::function<void(Probe&)> remove;
    };
    const std::vector<Kind> kinds = {
        {"update",
         [](Probe& p) {
             GameUpdate::AddUpdate({&p, &Probe::OnFrame});
         },
         [](Probe& p) {
             GameUpdate::RemoveUpdate({&p, &Probe::OnFrame});
         }},
        {"updateIgnore",
         [](Probe& p) {
             GameUpdate::AddUpdateIgnore({&p, &Probe::OnFrame});
         },
         [](Probe& p) {
             GameUpdate::RemoveUpdateIgnore({&p, &Probe::OnFrame});
         }},
        {"late",
         [](Probe& p) {
             GameUpdate::AddLateUpdate({&p, &Probe::OnPlain});
         },
         [](Probe& p) {
             GameUpdate::RemoveLateUpdate({&p, &Probe::OnPlain});
         }},
        {"fixed",
         [](Probe& p) {
             GameUpdate::AddFixedUpdate({&p, &Probe::OnPlain});
         },
         [](Probe& p) {
             GameUpdate::RemoveFixedUpdate({&p, &Probe::OnPlain});
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Probe probe;
        kind.remove(probe);  // not registered: nothing happens
        kind.add(probe);
        kind.add(probe);
        scene.Frame(0.02f);  // exactly one fixed step
        EXPECT_EQ(probe.calls, 1);
        kind.remove(probe);
        scene.Frame(0.02f);
        EXPECT_EQ(probe.calls, 1);
    }
}

// A fan-out calls the list as it stood when it began: a callback removed by an earlier one during the call still
// runs in that frame and not in the next; one added during the call starts in the next frame.
TEST_F(GameUpdateTest, ChangesDuringAFanOutTakeEffectNextFrame) {
    std::vector<std::string> journal;
    Probe a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
    a.onCall = [&] {
        GameUpdate::RemoveUpdate({&b, &Probe::OnFrame});
        GameUpdate::AddUpdate({&c, &Probe::OnFrame});
    };
    GameUpdate::AddUpdate({&a, &Probe::OnFrame});
    GameUpdate::AddUpdate({&b, &Probe::OnFrame});
    scene.Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    journal.clear();
    scene.Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
}

// Interval 1 s and a frame of 2.5 s: one firing in that frame (with the interval, not the accrued time), one in the
// next, then the rest (about 0.5 s plus the short frames) waits.
TEST_F(GameUpdateTest, LongFrameBacklogDrainsOneFiringPerFrame) {
    Probe listener;
    GameUpdate::Subscribe({&listener, &Probe::OnFrame}, 1, true);
    scene.Frame(2.5f);  // counts whole here; with the default maximum it would count 0.1 s
    EXPECT_EQ(listener.values, (std::vector<float>{1}));
    scene.Frame(0.1f);
    EXPECT_EQ(listener.values, (std::vector<float>{1, 1}));
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(listener.calls, 2);  // 0.5 + 0.3 s accrued
    scene.Frame(0.25f);
    EXPECT_EQ(listener.calls, 3);
}

// What runs with the game running, in the game pause and while an advert holds the time scale at 0.
TEST_F(GameUpdateTest, PauseAndAdvertMatrix) {
    struct Case {
        const char* name;
        std::function<void()> enter;
        bool update;            // per-frame callbacks run
        float updateDelta;      // ... with this frame time
        bool late;              // late callbacks run
        bool fixed;             // physics-step callbacks run
        bool scaledListener;    // a listener on scaled time fires after 1 s
        bool unscaledListener;  // a listener with unscaledTime fires after 1 s
    };
    const std::vector<Case> cases = {
        {"running", [] {}, true, 1.0f, true, true, true, true},
        {"paused", [] { GameUpdate::Pause(); }, false, 0, false, false, false, true},
        {"advert", [] { engine::Time::SetTimeScale(0); }, true, 0.0f, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe update, ignore, late, fixed, scaled, unscaled;
        GameUpdate::AddUpdate({&update, &Probe::OnFrame});
        GameUpdate::AddUpdateIgnore({&ignore, &Probe::OnFrame});
        GameUpdate::AddLateUpdate({&late, &Probe::OnPlain});
        GameUpdate::AddFixedUpdate({&fixed, &Probe::OnPlain});
        GameUpdate::Subscribe({&scaled, &Probe::OnFrame}, 1, false);
        GameUpdate::Subscribe({&unscaled, &Probe::OnFrame}, 1, true);
        c.enter();
        scene.Frame(1.0f);

        EXPECT_EQ(update.calls > 0, c.update);
        if (c.update) {
            EXPECT_FLOAT_EQ(update.values.front(), c.updateDelta);
        }
        ASSERT_EQ(ignore.calls, 1);  // pause-ignoring work always runs, with the real frame time
        EXPECT_FLOAT_EQ(ignore.values.front(), 1.0f);
        EXPECT_EQ(late.calls > 0, c.late);
        EXPECT_EQ(fixed.calls > 0, c.fixed);
        EXPECT_EQ(scaled.calls > 0, c.scaledListener);
        EXPECT_EQ(unscaled.calls > 0, c.unscaledListener);

        GameUpdate::Resume();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(GameUpdate::isPause);
        GameUpdate::RemoveUpdate({&update, &Probe::OnFrame});
        GameUpdate::RemoveUpdateIgnore({&ignore, &Probe::OnFrame});
        GameUpdate::RemoveLateUpdate({&late, &Probe::OnPlain});
        GameUpdate::RemoveFixedUpdate({&fixed, &Probe::OnPlain});
        GameUpdate::UnsubscribeAll();
    }
}

TEST_F(GameUpdateTest, PauseSetsTheFlagAndTimeScale) {
    GameUpdate::Pause();
    EXPECT_TRUE(GameUpdate::isPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    GameUpdate::Resume();
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Two popups that pause the game overlap: closing the first leaves the game paused for the second; the last
// release resumes it, and a release with nothing held changes nothing. The way home releases every hold, and a
// pause cleared by hand starts counting afresh.
TEST_F(GameUpdateTest, PausesAreCountedAndTheLastReleaseResumes) {
    GameUpdate::Pause();
    GameUpdate::Pause();
    EXPECT_EQ(GameUpdate::PauseCount(), 2);
    GameUpdate::Resume();
    EXPECT_TRUE(GameUpdate::isPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    GameUpdate::Resume();
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameUpdate::Resume();
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(GameUpdate::PauseCount(), 0);

    GameUpdate::Pause();
    GameUpdate::Pause();
    GameUpdate::ResumeAll();
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    GameUpdate::Pause();
    GameUpdate::Pause();
    GameUpdate::isPause = false;
    GameUpdate::Pause();
    EXPECT_EQ(GameUpdate::PauseCount(), 1);
    GameUpdate::Resume();
    EXPECT_FALSE(GameUpdate::isPause);
}

// The catch-up hands the seconds to every listener reached (even 0) and restarts its interval; during the pause
// only listeners on unscaled time are reached, the others keep what they accrued.
TEST_F(GameUpdateTest, ElapsedAllResetsAndHandsOverTheSeconds) {
    Probe scaled, unscaled;
    GameUpdate::Subscribe({&scaled, &Probe::OnFrame}, 1, false);
    GameUpdate::Subscribe({&unscaled, &Probe::OnFrame}, 1, true);
    scene.Frame(0.6f);

    GameUpdate::ElapsedAll(0);
    EXPECT_EQ(scaled.values, (std::vector<float>{0}));
    EXPECT_EQ(unscaled.values, (std::vector<float>{0}));
    scene.Frame(0.6f);  // restarted: 0.6 s, no firing
    EXPECT_EQ(scaled.calls, 1);

    GameUpdate::Pause();
    GameUpdate::ElapsedAll(90);
    EXPECT_EQ(scaled.values, (std::vector<float>{0}));  // kept its 0.6 s
    EXPECT_EQ(unscaled.values, (std::vector<float>{0, 90}));
    GameUpdate::Resume();
    scene.Frame(0.5f);
    EXPECT_EQ(scaled.values, (std::vector<float>{0, 1}));
    EXPECT_EQ(unscaled.calls, 2);

    GameUpdate::Elapsed({&unscaled, &Probe::OnFrame}, 7);
    EXPECT_EQ(unscaled.values.back(), 7.0f);
    EXPECT_EQ(scaled.calls, 2);
}

// Unsubscribe only queues the removal: the listener may still fire in that pass, and a Subscribe before the queue is
// applied is ignored (the listener is still there), so the queued removal then removes it.
TEST_F(GameUpdateTest, UnsubscribeIsQueuedUntilAfterThePass) {
    Probe listener;
    const FrameCallback callback{&listener, &Probe::OnFrame};
    GameUpdate::Subscribe(callback, 1, true);
    scene.Frame(0.9f);
    GameUpdate::Unsubscribe(callback);
    GameUpdate::Subscribe(callback, 1, true);
    scene.Frame(0.2f);  // fires in the pass, then the queue removes it
    EXPECT_EQ(listener.calls, 1);
    scene.Frame(5.0f);
    EXPECT_EQ(listener.calls, 1);

    // Subscribed afresh after the removal: starts from zero.
    GameUpdate::Subscribe(callback, 1, true);
    scene.Frame(0.5f);
    EXPECT_EQ(listener.calls, 1);
    scene.Frame(0.5f);
    EXPECT_EQ(listener.calls, 2);
    // Unsubscribing what is not subscribed does nothing; a second Subscribe is ignored.
    Probe other;
    GameUpdate::Unsubscribe({&other, &Probe::OnFrame});
    GameUpdate::Subscribe(callback, 0.25f, false);
    scene.Frame(0.5f);
    EXPECT_EQ(listener.calls, 2);
}

// A destroyed receiver is never called, and the hub's destruction drops every callback.
TEST_F(GameUpdateTest, DeadReceiversAndDestroyedHub) {
    struct Ticker : engine::Behaviour {
        int ticks = 0;
        void Tick(float) { ++ticks; }
    };
    engine::GameObject& object = scene.CreateGameObject("ticker");
    Ticker& ticker = object.AddComponent<Ticker>();
    GameUpdate::AddUpdate({&ticker, &Ticker::Tick});
    scene.Frame(0.1f);
    EXPECT_EQ(ticker.ticks, 1);
    const engine::Ref<Ticker> handle(&ticker);
    scene.Destroy(object);
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_FALSE(handle);

    Probe probe;
    GameUpdate::AddUpdate({&probe, &Probe::OnFrame});
    GameUpdate::Subscribe({&probe, &Probe::OnFrame}, 1, true);
    engine::GameObject* hub = scene.Find("GameUpdate");
    ASSERT_NE(hub, nullptr);
    scene.Destroy(*hub);
    scene.Frame(0.1f);
    const int calls = probe.calls;
    scene.Frame(2.0f);
    EXPECT_EQ(probe.calls, calls);
    // The next use makes a new hub.
    GameUpdate::AddUpdate({&probe, &Probe::OnFrame});
    scene.Frame(0.1f);
    EXPECT_EQ(probe.calls, calls + 1);
}

// A parked receiver's interval listener neither fires nor gathers time while parked, and goes on in its next life
// from where it stood.
TEST_F(GameUpdateTest, ParkedReceiversIntervalWaitsForItsNextLife) {
    struct Ticker : engine::Behaviour {
        int ticks = 0;
        void Tick(float) { ++ticks; }
    };
    Ticker& ticker = scene.CreateGameObject("ticker").AddComponent<Ticker>();
    GameUpdate::Subscribe({&ticker, &Ticker::Tick}, 1, false);
    scene.Frame(0.6f);
    ticker.EndLife();
    scene.Frame(3.0f);
    EXPECT_EQ(ticker.ticks, 0);
    ticker.BeginLife();
    scene.Frame(0.3f);
    EXPECT_EQ(ticker.ticks, 0);
    scene.Frame(0.2f);
    EXPECT_EQ(ticker.ticks, 1);
}

}  // namespace
