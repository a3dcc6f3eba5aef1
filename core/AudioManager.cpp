#include "core/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr std::string_view audioListPath = "Audio/AudioList";
constexpr std::string_view mixerPath = "Audio/Mixer";
}  // namespace

// creation

void AudioManager::Awake() {
    dontDestroyOnLoad = true;
    Singleton<AudioManager>::Awake();
    if (gameObject().IsDestroying()) return;  // a second manager gives way
    LoadAudioList();
    MakeChannels();
}

void AudioManager::LoadAudioList() {
    const auto text = engine::Resources::TryLoadText(audioListPath);
    if (!text) {
        engine::Debug::LogError("audio list missing: " + std::string(audioListPath) + ".json (no music, no sounds)");
        return;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(*text);
        auto read = [&](const char* group, std::vector<AudioData>& into) {
            for (const auto& entry : json.value(group, nlohmann::json::array())) {
                AudioData data;
                data.id = entry.at("id").get<std::string>();
                data.volume = std::clamp(entry.value("volume", 1.0f), 0.0f, 1.0f);
                const std::string clip = entry.value("clip", data.id);
                data.clip = engine::AudioClip::Load(clip);  // a missing file is logged there
                into.push_back(std::move(data));
            }
        };
        read("music", listMusicData);
        read("sound", listSoundData);
    } catch (const nlohmann::json::exception& error) {
        engine::Debug::LogError(std::string(audioListPath) + ".json: " + error.what());
    }
}

void AudioManager::MakeChannels() {
    mixer = engine::AudioMixer::Load(mixerPath);
    if (mixer) {
        musicAudioMixerGroup = mixer->FindGroup("Music");
        soundAudioMixerGroup = mixer->FindGroup("Sound");
    }
    auto channel = [&](const std::shared_ptr<engine::AudioMixerGroup>& group, bool loop) {
        engine::GameObject& object = scene().CreateGameObject("AudioSource", &transform());
        engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.loop = loop;
        source.outputAudioMixerGroup = group;
        return engine::Ref<engine::AudioSource>(&source);
    };
    soundAudioSource = channel(soundAudioMixerGroup, false);
    musicAudioSource = channel(musicAudioMixerGroup, true);
}

const AudioManager::AudioData* AudioManager::Find(const std::vector<AudioData>& list, std::string_view id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const AudioData& data) { return data.id == id; });
    return it == list.end() ? nullptr : &*it;
}

// music

void AudioManager::PlayMusic(std::string_view id, bool loop) {
    const AudioData* track = Find(listMusicData, id);
    engine::AudioSource* source = musicAudioSource.Get();
    if (!track || !track->clip || !source) return;
    if (!source->isPlaying()) {
        StartTrack(*track, loop);
        return;
    }
    const AudioData chosen = *track;
    StartFade(music, *source, 0, transitionDuration, [this, chosen, loop] {
        if (engine::AudioSource* channel = musicAudioSource.Get()) channel->Stop();
        StartTrack(chosen, loop);
    });
}

void AudioManager::StartTrack(const AudioData& track, bool loop) {
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    source->clip = track.clip;
    source->volume = 0;
    source->loop = loop;
    source->Play();
    StartFade(music, *source, track.volume, transitionDuration, {});
}

void AudioManager::StopMusic(float delay) {
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source || !source->isPlaying()) return;
    StartFade(music, *source, 0, delay, [this] {
        if (engine::AudioSource* channel = musicAudioSource.Get()) channel->Stop();
    });
}

// fades

void AudioManager::StartFade(Channel& channel, engine::AudioSource& source, float target, float duration,
                             std::function<void()> done) {
    if (channel.fade) StopCoroutine(channel.fade);
    channel.fade = {};
    const int id = ++channel.fadeId;
    const engine::CoroutineHandle handle =
        StartCoroutine(Fade(channel, id, engine::Ref<engine::AudioSource>(&source), target, duration, std::move(done)));
    if (channel.fadeId == id) channel.fade = handle;  // not when it already ended (and started the next)
}

engine::Coroutine AudioManager::Fade(Channel& channel, int fadeId, engine::Ref<engine::AudioSource> source,
                                     float target, float duration, std::function<void()> done) {
    const float start = source ? source->volume : 0.0f;
    for (float t = 0; t <= duration; t += engine::Time::unscaledDeltaTime()) {
        if (engine::AudioSource* s = source.Get())
            s->volume = start + (target - start) * (duration > 0 ? t / duration : 1.0f);
        co_await engine::NextFrame{};
    }
    if (engine::AudioSource* s = source.Get()) s->volume = target;
    // this fade is over before `done` runs, so a fade that `done` starts is not stopped as this one's successor
    if (channel.fadeId == fadeId) channel.fade = {};
    if (done) done();
}

// sounds

void AudioManager::PlaySound(std::string_view id) {
    if (const AudioData* effect = Find(listSoundData, id)) PlaySound(id, effect->volume);
}

void AudioManager::PlaySound(std::string_view id, float volume) {
    const AudioData* effect = Find(listSoundData, id);
    engine::AudioSource* source = soundAudioSource.Get();
    if (!effect || !effect->clip || !source) return;
    const double now = engine::Time::realtimeAsDouble();
    const auto last = audioQueue.find(id);
    if (last != audioQueue.end() && now - last->second < effect->clip->length() * soundRepeatSpacing) return;
    source->PlayOneShot(effect->clip, volume);
    if (last != audioQueue.end()) {
        last->second = now;
    } else {
        audioQueue.emplace(std::string(id), now);
    }
}

// mute and volume

bool AudioManager::MuteMusic() const { return musicAudioSource && musicAudioSource->mute; }
void AudioManager::MuteMusic(bool mute) {
    if (engine::AudioSource* source = musicAudioSource.Get()) source->mute = mute;
}
bool AudioManager::MuteSound() const { return soundAudioSource && soundAudioSource->mute; }
void AudioManager::MuteSound(bool mute) {
    if (engine::AudioSource* source = soundAudioSource.Get()) source->mute = mute;
}

float AudioManager::ReadVolume(const std::string& parameter, engine::Vector2 range) const {
    float decibels = 0;
    if (!mixer || !mixer->GetFloat(parameter, decibels) || range.y == range.x) return 1;
    return (decibels - range.x) / (range.y - range.x);
}

void AudioManager::WriteVolume(const std::string& parameter, engine::Vector2 range, float value) {
    if (mixer) mixer->SetFloat(parameter, range.x + (range.y - range.x) * std::clamp(value, 0.0f, 1.0f));
}

float AudioManager::MusicVolume() const { return ReadVolume(musicVolumeParameter, musicVolumeRange); }
void AudioManager::MusicVolume(float value) { WriteVolume(musicVolumeParameter, musicVolumeRange, value); }
float AudioManager::SoundVolume() const { return ReadVolume(soundVolumeParameter, soundVolumeRange); }
void AudioManager::SoundVolume(float value) { WriteVolume(soundVolumeParameter, soundVolumeRange, value); }
