/*
 * Keeps a single set of callbacks for the whole program, filled by the setters and called by the
 * run functions. Setting a slot again replaces what it held, and an empty slot is reported to the
 * caller instead of being called. Each run function works on a copy of its callback, so a callback
 * may replace or clear the slots while it is running.
 */
#include "core/StartupHooks.h"

#include <map>

namespace {

struct Slots {
    std::map<StartupStep, std::function<void()>> steps;
    std::function<void(std::function<void()>)> splash;
    std::function<void(const std::string&, bool)> playMusic;
    std::function<int()> offlineSeconds;
};
Slots slots;

}  // namespace

void StartupHooks::Set(StartupStep step, std::function<void()> action) { slots.steps[step] = std::move(action); }

void StartupHooks::SetSplash(std::function<void(std::function<void()>)> splash) { slots.splash = std::move(splash); }

void StartupHooks::SetPlayMusic(std::function<void(const std::string&, bool)> playMusic) {
    slots.playMusic = std::move(playMusic);
}

void StartupHooks::SetOfflineSeconds(std::function<int()> offlineSeconds) {
    slots.offlineSeconds = std::move(offlineSeconds);
}

void StartupHooks::Clear() { slots = Slots{}; }

bool StartupHooks::Run(StartupStep step) {
    const auto it = slots.steps.find(step);
    // A step set to an empty function counts as unfilled; calling it would throw
    // std::bad_function_call.
    if (it == slots.steps.end() || !it->second) return false;
    const auto action = it->second;  // a copy: the action may refill its own slot
    action();
    return true;
}

bool StartupHooks::RunSplash(std::function<void()> afterSplash) {
    if (!slots.splash) return false;
    const auto splash = slots.splash;
    splash(std::move(afterSplash));
    return true;
}

bool StartupHooks::PlayMusic(const std::string& id, bool loop) {
    if (!slots.playMusic) return false;
    const auto playMusic = slots.playMusic;
    playMusic(id, loop);
    return true;
}

// An empty result means that no source is set, which differs from a source that reports 0 seconds.
std::optional<int> StartupHooks::OfflineSeconds() {
    if (!slots.offlineSeconds) return std::nullopt;
    const auto offlineSeconds = slots.offlineSeconds;
    return offlineSeconds();
}
