#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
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
float Time::realtimeSinceStartup() { return static_cast<float>(state.unscaledTime); }
double Time::realtimeAsDouble() { return state.unscaledTime; }
std::int64_t Time::frameCount() { return state.frameCount; }
float Time::fixedDeltaTime() { return state.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = std::max(0.0001f, seconds); }
bool Time::inFixedTimeStep() { return state.inFixedStep; }

void Time::BeginFrame(float unscaledDelta) {
    unscaledDelta = std::max(0.0f, unscaledDelta);
    state.unscaledDeltaTime = unscaledDelta;
    state.deltaTime = unscaledDelta * state.timeScale;
    state.time += state.deltaTime;
    state.unscaledTime += unscaledDelta;
    ++state.frameCount;
}

void Time::SetInFixedTimeStep(bool inside) { state.inFixedStep = inside; }

void Time::Reset() { state = TimeState{}; }

}  // namespace engine
