/*
 * Runs registered callbacks from the engine's frame hooks, gated by the pause flag, and keeps a
 * list of interval listeners beside them. Each frame Update captures the frame times, fires the
 * listeners that are due, applies the queued removals and then calls the per-frame events.
 * Listener callbacks may change the list while it is walked, so the walks go by index, copy the
 * callback before calling it, and leave Unsubscribe's removals to ApplyRecycle afterwards.
 */
#include "core/GameUpdate.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

// per-frame, late and physics-step callbacks

void GameUpdate::AddUpdate(FrameCallback callback) { Instance().onUpdate.Add(std::move(callback)); }
void GameUpdate::AddUpdateIgnore(FrameCallback callback) { Instance().onUpdateIgnore.Add(std::move(callback)); }
void GameUpdate::AddLateUpdate(Callback callback) { Instance().onLateUpdate.Add(std::move(callback)); }
void GameUpdate::AddFixedUpdate(Callback callback) { Instance().onFixedUpdate.Add(std::move(callback)); }

void GameUpdate::RemoveUpdate(const FrameCallback& callback) {
    // Removals ask Existing() and not Instance(): with no hub there is nothing to remove, and none
    // should be created for it.
    if (GameUpdate* hub = Existing()) hub->onUpdate.Remove(callback);
}
void GameUpdate::RemoveUpdateIgnore(const FrameCallback& callback) {
    if (GameUpdate* hub = Existing()) hub->onUpdateIgnore.Remove(callback);
}
void GameUpdate::RemoveLateUpdate(const Callback& callback) {
    if (GameUpdate* hub = Existing()) hub->onLateUpdate.Remove(callback);
}
void GameUpdate::RemoveFixedUpdate(const Callback& callback) {
    if (GameUpdate* hub = Existing()) hub->onFixedUpdate.Remove(callback);
}

// interval listeners

GameUpdate::TimeListener* GameUpdate::FindListener(const FrameCallback& callback) {
    const auto it =
        std::find_if(dictionary.begin(), dictionary.end(), [&](const auto& entry) { return entry.first == callback; });
    return it == dictionary.end() ? nullptr : &it->second;
}

void GameUpdate::Subscribe(FrameCallback callback, float interval, bool unscaledTime) {
    // An interval of 0 would count as due in every frame.
    assert(interval > 0);
    GameUpdate& hub = Instance();
    const auto it = std::find_if(hub.dictionary.begin(), hub.dictionary.end(),
                                 [&](const auto& entry) { return entry.first == callback; });
    if (it != hub.dictionary.end()) {
        // While the old entry is not over, the call changes nothing: its interval, time base and
        // elapsed seconds stay.
        if (!it->first.IsOver()) return;
        // A dead receiver's listener whose address a new receiver reuses: the new one takes its place, and the old
        // one's queued removal must not reach it.
        hub.dictionary.erase(it);
        std::erase(hub.listTimeListenerRecycle, callback);
    }
    hub.dictionary.emplace_back(std::move(callback), TimeListener{0, interval, unscaledTime});
}

void GameUpdate::Unsubscribe(const FrameCallback& callback) {
    GameUpdate* hub = Existing();
    // Only queued, because erasing here could shift the entries under a running pass when a
    // callback unsubscribes itself.
    if (hub && hub->FindListener(callback)) hub->listTimeListenerRecycle.push_back(callback);
}

void GameUpdate::UnsubscribeAll() {
    if (GameUpdate* hub = Existing()) {
        hub->dictionary.clear();
        hub->listTimeListenerRecycle.clear();
    }
}

void GameUpdate::CatchUp(std::size_t index, float seconds) {
    TimeListener& listener = dictionary[index].second;
    if (isPause && !listener.unscaledTime) return;
    // Reset before the call, since the reference may dangle once the callback has added a
    // listener.
    listener.elapsed = 0;
    // A copy: the callback may subscribe listeners, which moves the entries.
    const FrameCallback callback = dictionary[index].first;
    callback(seconds);
}

void GameUpdate::Elapsed(const FrameCallback& callback, float seconds) {
    GameUpdate& hub = Instance();
    for (std::size_t i = 0; i < hub.dictionary.size(); ++i) {
        if (hub.dictionary[i].first == callback) {
            hub.CatchUp(i, seconds);
            // Subscribe keeps one entry per callback, so the first match is the only one.
            break;
        }
    }
    hub.ApplyRecycle();
}

void GameUpdate::ElapsedAll(float seconds) {
    GameUpdate& hub = Instance();
    // The size is read again on each turn, so a listener that a callback subscribes is reached by
    // this same catch-up.
    for (std::size_t i = 0; i < hub.dictionary.size(); ++i) hub.CatchUp(i, seconds);
    hub.ApplyRecycle();
}

void GameUpdate::RunListeners() {
    // Index-based: a callback may subscribe (appending) or clear the map; each listener fires at most once here.
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        if (!dictionary[i].first.IsAlive()) continue;  // a parked receiver's interval waits for its next life
        TimeListener& listener = dictionary[i].second;
        if (!isPause) {
            listener.elapsed += deltaTime;
        } else if (listener.unscaledTime) {
            listener.elapsed += unscaledDeltaTime;
        }
        if (listener.elapsed < listener.interval) continue;
        // Subtracting keeps the surplus. With interval 1 and 2.5 seconds accrued, one call is made
        // and 1.5 stays, so the next pass fires again.
        listener.elapsed -= listener.interval;
        const float interval = listener.interval;
        const FrameCallback callback = dictionary[i].first;
        callback(interval);
    }
}

void GameUpdate::ApplyRecycle() {
    for (const FrameCallback& callback : listTimeListenerRecycle) {
        // A callback queued twice does no harm: the second round finds no entry.
        std::erase_if(dictionary, [&](const auto& entry) { return entry.first == callback; });
    }
    listTimeListenerRecycle.clear();
    // listeners whose receiver is gone or whose scope has ended
    std::erase_if(dictionary, [](const auto& entry) { return entry.first.IsOver(); });
}

// the game pause

void GameUpdate::Pause() {
    isPause = true;
    engine::Time::SetTimeScale(0);
}

void GameUpdate::Resume() {
    isPause = false;
    engine::Time::SetTimeScale(1);
}

// hooks

void GameUpdate::Update() {
    deltaTime = engine::Time::deltaTime();
    unscaledDeltaTime = engine::Time::unscaledDeltaTime();
    // Listeners come first and the flag is read after them, so one that pauses the game already
    // holds back onUpdate in this frame, while onUpdateIgnore still runs.
    RunListeners();
    ApplyRecycle();
    if (!isPause) onUpdate.Invoke(deltaTime);
    onUpdateIgnore.Invoke(unscaledDeltaTime);
}

void GameUpdate::LateUpdate() {
    // A pause set during Update takes effect here in the same frame.
    if (!isPause) onLateUpdate.Invoke();
}

void GameUpdate::FixedUpdate() {
    if (!isPause) onFixedUpdate.Invoke();
}

void GameUpdate::OnDestroy() {
    onLateUpdate.Clear();
    onFixedUpdate.Clear();
    onUpdate.Clear();
    onUpdateIgnore.Clear();
    dictionary.clear();
    Singleton<GameUpdate>::OnDestroy();
}
