#pragma once
// The global listener: pausing it holds every sound (adverts do this), the volume scales every sound. Process-wide.

namespace engine {

class AudioListener {
public:
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);
    [[nodiscard]] static float volume();
    static void SetVolume(float volume);  // 0..1
};

}  // namespace engine
