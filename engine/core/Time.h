#pragma once
// Frame time. The frame time is injected by whoever drives the frame (the window loop measures it, headless runs
// and tests give fixed steps), so a test can run a frame of exactly 2.5 s. A frame counts at most
// maximumDeltaTime() for everything driven by the frame time (the frame's deltas, game and unscaled time, and so
// the fixed steps, which keep their own per-frame cap besides); a hitch never moves the game seconds at once.
// Real time since start-up is the sum of the whole unscaled frame times: clocks and real-time delays keep up.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled frame time in seconds (the fixed step inside FixedUpdate).
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);  // 0 freezes game time; negative values are treated as 0
    // Game time (scaled) and unscaled time since start-up, seconds.
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static double realtimeAsDouble();
    [[nodiscard]] static std::int64_t frameCount();
    [[nodiscard]] static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    [[nodiscard]] static bool inFixedTimeStep();
    // The longest frame the frame time counts, seconds (0.1 by default; at least 0.001).
    [[nodiscard]] static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static constexpr float defaultMaximumDeltaTime = 0.1f;

    // Driven by the scene's frame.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedTimeStep(bool inside);
    // Back to start-up (tests).
    static void Reset();
};

}  // namespace engine
