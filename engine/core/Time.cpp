/*
 * Holds one set of clocks for the whole program, moved on by BeginFrame. Each frame is capped
 * before it feeds the game and unscaled totals, while real time takes it whole. The fixed-step
 * flag only changes what the two delta getters return; the totals stay where BeginFrame left them.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    // Totals are doubles because a float near 100000 s moves in steps of about 0.008 s, too coarse
    // for adding up short frames.
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = Time::defaultMaximumDeltaTime;
    bool inFixedStep = false;
};
TimeState state;
}  // namespace

float Time::deltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime; }
float Time::unscaledDeltaTime() { return state.inFixedStep ? state.fixedDeltaTime : state.unscaledDeltaTime; }
float Time::timeScale() { return state.timeScale; }
void Time::SetTimeScale(float scale) { state.timeScale = std::max(0.0f, scale); }
float Time::time() { return static_cast<float>(state.time); }
double Time::timeAsDouble() { return state.time; }
float Time::unscaledTime() { return static_cast<float>(state.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state.realtime); }
double Time::realtimeAsDouble() { return state.realtime; }
std::int64_t Time::frameCount() { return state.frameCount; }
float Time::fixedDeltaTime() { return state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = std::max(0.0001f, seconds); }
bool Time::inFixedTimeStep() { return state.inFixedStep; }
float Time::maximumDeltaTime() { return state.maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = std::max(0.001f, seconds); }

// A negative delta counts as 0, so no clock runs backwards. With a cap of 0.1 and a time scale of
// 0.5, a frame of 2.5 s adds 0.1 to unscaled time, 0.05 to game time and 2.5 to real time.
void Time::BeginFrame(float unscaledDelta) {
    const float wholeFrame = std::max(0.0f, unscaledDelta);
    const float counted = std::min(wholeFrame, state.maximumDeltaTime);
    state.unscaledDeltaTime = counted;
    state.deltaTime = counted * state.timeScale;
    state.time += state.deltaTime;
    state.unscaledTime += counted;
    state.realtime += wholeFrame;
    ++state.frameCount;
}

void Time::SetInFixedTimeStep(bool inside) { state.inFixedStep = inside; }

void Time::Reset() { state = TimeState{}; }

}  // namespace engine
