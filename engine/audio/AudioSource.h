#pragma once
// Plays clips on an object: one main clip (Play/Stop, isPlaying, loop) and any number of overlapping one-shots.
// The volume heard is volume x (muted ? 0 : 1) x the output group's gain x the listener's volume; changes apply at
// once to what is playing (fades write the volume every frame). Muting keeps the sound running, silently. Sounds
// run in real time: the game's time scale does not hold them, the listener's pause does. Disabling the source
// stops it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // play the clip whenever enabled
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    void Play();  // the clip from its start (restarting it)
    void Stop();  // the clip and the one-shots
    void Pause();
    void UnPause();
    [[nodiscard]] bool isPlaying() const;  // the main clip (not the one-shots); true while the listener is paused
    // The clip once, over whatever plays, at volume x volumeScale. A missing clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    [[nodiscard]] int oneShotCount() const;  // one-shots still sounding

    // Gains and finished voices, every frame (the audio system calls it).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        int voice;
        float scale;
    };
    [[nodiscard]] float Gain() const;
    int voice_ = 0;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

// Templates: a mixer group as { "mixer": "Audio/Mixer", "group": "Music" }.
template <>
struct FieldCodec<std::shared_ptr<AudioMixerGroup>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<AudioMixerGroup>& value, TemplateReadContext& ctx);
    static void Copy(std::shared_ptr<AudioMixerGroup>& dst, const std::shared_ptr<AudioMixerGroup>& src,
                     const CloneContext&) {
        dst = src;
    }
    static nlohmann::json Write(const std::shared_ptr<AudioMixerGroup>& value, const TemplateWriteContext& ctx);
};

}  // namespace engine
