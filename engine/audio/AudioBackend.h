#pragma once
// Where sounds go: SDL2_mixer (the sound card) or the null back-end, which plays nothing but keeps time, so a
// source reports isPlaying exactly as long as its clip would sound. Voices are ids (0 = none).

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    [[nodiscard]] virtual std::string_view name() const = 0;

    // Start a clip at a gain (0..1); 0 when it cannot play (no free voice, undecodable file).
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void Stop(int voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(int voice) const = 0;
    // Every voice holds (the global listener pause); playing voices stay playing.
    virtual void SetPaused(bool paused) = 0;
    // Real time passed (the null back-end's clock; the sound card keeps its own).
    virtual void Advance(float seconds) = 0;
};

[[nodiscard]] std::unique_ptr<AudioBackend> CreateNullAudioBackend();
// SDL2_mixer on the default audio device (SDL_AUDIODRIVER chooses another, "dummy" needs no hardware). Null, with
// the reason in `error`, when no device opens.
[[nodiscard]] std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error = nullptr);

}  // namespace engine
