#pragma once
// Music and sound effects by id ("music_1", "sfx_12"). One music channel that fades in, fades out and cross-fades
// between tracks, and one sound channel for overlapping one-shots that skips an effect repeated too soon. Fades and
// the repeat spacing run on real time, so they go on while the game is paused or an advert holds the time scale
// at 0; each channel has one fade at a time, a new fade replacing the running one. The tracks, effects and their
// playing volumes come from "Audio/AudioList", the mixer from "Audio/Mixer".

#include "core/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioManager : public Singleton<AudioManager> {
public:
    struct AudioData {
        std::string id;
        float volume = 1;  // the default playing volume, 0..1
        std::shared_ptr<const engine::AudioClip> clip;
    };

    // The audio list ("Audio/AudioList.json"): {"music": [...], "sound": [...]}, each entry {"id": "sfx_1",
    // "clip": "sfx_1" (default: the id), "volume": 0.55 (default 1, kept within 0..1)}.
    struct AudioListEntry {
        std::string id;
        std::string clip;
        float volume = 1;
    };
    struct AudioList {
        std::vector<AudioListEntry> music;
        std::vector<AudioListEntry> sound;
    };
    static constexpr std::string_view audioListPath = "Audio/AudioList";
    // Reads the audio list; throws (one line naming the file, the member and the reason) when it is missing or
    // invalid. The launcher's creation step reads it, so a broken list stops start-up before any sound is wanted.
    [[nodiscard]] static AudioList ReadAudioList();
    [[nodiscard]] static AudioList ParseAudioList(std::string_view text, const std::string& file);
    // The mixer ("Audio/Mixer.json"), read the same way: the volume settings reach the channels through it.
    static constexpr std::string_view mixerPath = "Audio/Mixer";
    [[nodiscard]] static std::shared_ptr<engine::AudioMixer> ReadMixer();

    // The tracks and effects (first entry of an id wins), filled from the audio list at creation.
    std::vector<AudioData> listMusicData;
    std::vector<AudioData> listSoundData;
    std::shared_ptr<engine::AudioMixerGroup> musicAudioMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> soundAudioMixerGroup;
    std::string musicVolumeParameter = "musicVolumeParameter";
    std::string soundVolumeParameter = "soundVolumeParameter";
    float transitionDuration = 1.5f;           // seconds of a music fade
    float soundRepeatSpacing = 0.65f;          // share of an effect's length within which it is not played again
    engine::Vector2 musicVolumeRange{-80, 0};  // mixer decibels that volume 0 and 1 map to
    engine::Vector2 soundVolumeRange{-80, 0};
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> soundAudioSource;
    // Real time (seconds since start-up) at which each effect last started.
    std::map<std::string, double, std::less<>> audioQueue;

    // The track of that id, looping or not: the playing one fades out first, the new one fades in. Unknown: nothing.
    void PlayMusic(std::string_view id, bool loop = true);
    // Fade the music out over `delay` seconds, then stop it; nothing when no music plays.
    void StopMusic(float delay);
    // The effect at its own volume or at `volume`; unknown ids and effects repeated too soon: nothing.
    void PlaySound(std::string_view id);
    void PlaySound(std::string_view id, float volume);

    // Mute flags of the channels: a muted channel keeps running silently.
    [[nodiscard]] bool MuteMusic() const;
    void MuteMusic(bool mute);
    [[nodiscard]] bool MuteSound() const;
    void MuteSound(bool mute);
    // Channel volumes 0..1 through the mixer's exposed parameters (1 when the mixer lacks the parameter).
    [[nodiscard]] float MusicVolume() const;
    void MusicVolume(float value);
    [[nodiscard]] float SoundVolume() const;
    void SoundVolume(float value);

    // Whether a fade runs on the music channel (tests, debugging).
    [[nodiscard]] bool IsMusicFading() const { return static_cast<bool>(music.fade); }

protected:
    void Awake() override;

private:
    struct Channel {
        engine::CoroutineHandle fade;
        int fadeId = 0;  // tells a fade whether it is still the channel's current one
    };
    void LoadAudioList();
    void MakeChannels();
    [[nodiscard]] static const AudioData* Find(const std::vector<AudioData>& list, std::string_view id);
    void StartTrack(const AudioData& track, bool loop);
    // Move the channel's volume to `target` over `duration` real seconds, then run `done`.
    void StartFade(Channel& channel, engine::AudioSource& source, float target, float duration,
                   std::function<void()> done);
    engine::Coroutine Fade(Channel& channel, int fadeId, engine::Ref<engine::AudioSource> source, float target,
                           float duration, std::function<void()> done);
    [[nodiscard]] float ReadVolume(const std::string& parameter, engine::Vector2 range) const;
    void WriteVolume(const std::string& parameter, engine::Vector2 range, float value);

    std::shared_ptr<engine::AudioMixer> mixer;
    Channel music;
    Channel sound;
};
