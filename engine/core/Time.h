#pragma once
// Frame time. The frame time is injected by whoever drives the frame (the window loop measures it, headless runs
// and tests give fixed steps), so a test can run a frame of exactly 2.5 s. Real time since start-up is the sum of
// the unscaled frame times.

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

    // Driven by the scene's frame.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedTimeStep(bool inside);
    // Back to start-up (tests).
    static void Reset();
};

}  // namespace engine
