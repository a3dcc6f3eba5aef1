#pragma once
// The update hub: game code registers work for every frame, for the late part of every frame and for every physics
// step here, pauses and resumes the game here, and subscribes interval listeners that fire each time their interval
// has accrued and that receive the seconds the app spent away in one call (the offline catch-up).
// All operations are static and reach the hub through Instance(), so it comes into being on first use.
// Callbacks are identified by receiver and operation: adding one twice is ignored, a fresh one removes it.
// Every callback is owner-bound: one whose receiver is an engine object is skipped while the receiver is parked by
// its pool (and runs again in its next life) and ends when it is destroyed; one made with a Scope ends with its
// visit ({this, &ChaseState::Step, visit}). An ended callback is dropped, and its receiver may register again.

#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <utility>
#include <vector>

class GameUpdate : public Singleton<GameUpdate> {
public:
    using FrameCallback = engine::Delegate<void(float)>;
    using Callback = engine::Delegate<void()>;

    // One interval listener.
    struct TimeListener {
        float elapsed = 0;          // seconds accrued towards the next firing
        float interval = 0;         // seconds between firings, above 0
        bool unscaledTime = false;  // accrues real frame time during the game pause
    };

    // Per-frame work with the scaled frame time; not called during the game pause.
    static void AddUpdate(FrameCallback callback);
    static void RemoveUpdate(const FrameCallback& callback);
    // Per-frame work that also runs during the game pause, with the unscaled frame time.
    static void AddUpdateIgnore(FrameCallback callback);
    static void RemoveUpdateIgnore(const FrameCallback& callback);
    // Late-frame work; not called during the game pause.
    static void AddLateUpdate(Callback callback);
    static void RemoveLateUpdate(const Callback& callback);
    // Physics-step work; not called during the game pause.
    static void AddFixedUpdate(Callback callback);
    static void RemoveFixedUpdate(const Callback& callback);

    // Interval listeners. Subscribe adds at once and is ignored for a listener already subscribed; Unsubscribe
    // queues the removal, applied after the next listener pass or catch-up (a queued listener may still fire).
    static void Subscribe(FrameCallback callback, float interval, bool unscaledTime);
    static void Unsubscribe(const FrameCallback& callback);
    static void UnsubscribeAll();
    // The catch-up: each listener reached (all while the game runs, during the pause only those on unscaled
    // time) restarts its interval and is called once with `seconds`, even 0.
    static void Elapsed(const FrameCallback& callback, float seconds);
    static void ElapsedAll(float seconds);

    // The game pause: the flag and the engine's time scale (0 while paused, 1 after). Pauses are counted: each
    // Pause holds one, each Resume releases one, and the game runs again when the last is released, so two
    // overlapping popups never resume each other's pause. ResumeAll releases every hold (the way home). Clearing
    // isPause by hand drops the holds too: the next Pause counts from one.
    static void Pause();
    static void Resume();
    static void ResumeAll();
    [[nodiscard]] static int PauseCount() { return isPause ? pauseCount : 0; }
    static inline bool isPause = false;

    // The frame times captured at the start of the current frame.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void RunListeners();
    void ApplyRecycle();
    [[nodiscard]] TimeListener* FindListener(const FrameCallback& callback);
    // Calls one listener: restarts its interval and hands it `seconds`, when the pause lets it run.
    void CatchUp(std::size_t index, float seconds);

    engine::Event<> onLateUpdate;
    engine::Event<> onFixedUpdate;
    engine::Event<float> onUpdate;
    engine::Event<float> onUpdateIgnore;
    static inline int pauseCount = 0;                                // holds while isPause
    std::vector<FrameCallback> listTimeListenerRecycle;              // listeners queued for removal
    std::vector<std::pair<FrameCallback, TimeListener>> dictionary;  // the listeners, in subscription order
};
