/*
 * Plays one music track at a time with fades, and short sounds, through two audio sources. Awake
 * reads the JSON list into two clip tables and then builds the sources on their mixer groups; the
 * play methods look ids up in those tables and ignore unknown ones. Music changes go through
 * StartFade, which first stops the channel's running fade, so two fades do not pull at one volume.
 * Sounds are not faded; audioQueue remembers when each last started, to space out repeats. The
 * volume settings act on the mixer, not on the sources.
 */
#include "core/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

// creation

void AudioManager::Awake() {
    dontDestroyOnLoad = true;
    Singleton<AudioManager>::Awake();
    if (gameObject().IsDestroying()) return;  // a second manager gives way
    LoadAudioList();
    MakeChannels();
}

// Works on the text alone and loads no clip, so a list can be checked by itself.
AudioManager::AudioList AudioManager::ParseAudioList(std::string_view text, const std::string& file) {
    const nlohmann::json json = engine::JsonReader::Parse(text, file);
    const engine::JsonReader root(json, file);
    if (!root.IsObject()) root.Fail("the audio list is an object");
    const auto read = [&](const char* group) {
        std::vector<AudioListEntry> entries;
        for (const engine::JsonReader& entry : root.List(group)) {
            AudioListEntry data;
            data.id = entry.Member("id").String();
            // An entry without "clip" uses its id as the clip name.
            data.clip = entry.String("clip", data.id);
            data.volume = std::clamp(entry.Float("volume", 1.0f), 0.0f, 1.0f);
            entries.push_back(std::move(data));
        }
        return entries;
    };
    AudioList list;
    list.music = read("music");
    list.sound = read("sound");
    return list;
}

AudioManager::AudioList AudioManager::ReadAudioList() {
    const std::string file = std::string(audioListPath) + ".json";
    const auto loaded = engine::Resources::ReadText(file);
    if (!loaded.text) throw std::runtime_error(file + ": " + loaded.reason);
    return ParseAudioList(*loaded.text, file);
}

std::shared_ptr<engine::AudioMixer> AudioManager::ReadMixer() {
    const std::string file = std::string(mixerPath) + ".json";
    const auto loaded = engine::Resources::ReadText(file);
    if (!loaded.text) throw std::runtime_error(file + ": " + loaded.reason);
    return engine::AudioMixer::FromJson(engine::JsonReader::Parse(*loaded.text, file), std::string(mixerPath));
}

void AudioManager::LoadAudioList() {
    // The whole list is parsed before either table is filled, so a bad entry leaves both empty
    // rather than half filled.
    AudioList list;
    try {
        list = ReadAudioList();
    } catch (const std::exception& error) {
        // start-up has checked the list; a manager made without it (tools, tests) plays nothing
        engine::Debug::LogError(std::string(error.what()) + " (no music, no sounds)");
        return;
    }
    const auto load = [](const std::vector<AudioListEntry>& entries, std::vector<AudioData>& into) {
        for (const AudioListEntry& entry : entries) {
            // The entry is added whatever Load returns, which is why the play methods test the
            // clip before using it.
            into.push_back(
                {entry.id, entry.volume, engine::AudioClip::Load(entry.clip)});  // a missing file is logged there
        }
    };
    load(list.music, listMusicData);
    load(list.sound, listSoundData);
}

// Without a mixer the channels are still made; ReadVolume then gives 1 and WriteVolume does
// nothing.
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

// With duplicate ids the first entry wins. The result points into the vector and is valid only
// until that vector changes.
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
    // The callback runs frames later, so it holds its own copy instead of a pointer into the list.
    const AudioData chosen = *track;
    // Another PlayMusic during this fade-out stops it together with its callback, so the track
    // asked for last is the one that starts.
    StartFade(music, *source, 0, transitionDuration, [this, chosen, loop] {
        if (engine::AudioSource* channel = musicAudioSource.Get()) channel->Stop();
        StartTrack(chosen, loop);
    });
}

void AudioManager::StartTrack(const AudioData& track, bool loop) {
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source) return;
    source->clip = track.clip;
    // Begins silent; the fade below brings it up to the track's volume from the list.
    source->volume = 0;
    source->loop = loop;
    source->Play();
    StartFade(music, *source, track.volume, transitionDuration, {});
}

void AudioManager::StopMusic(float delay) {
    engine::AudioSource* source = musicAudioSource.Get();
    if (!source || !source->isPlaying()) return;
    // The delay is the length of the fade-out, not a wait before it. Replacing the running fade
    // also cancels a track change that was still pending.
    StartFade(music, *source, 0, delay, [this] {
        if (engine::AudioSource* channel = musicAudioSource.Get()) channel->Stop();
    });
}

// fades

void AudioManager::StartFade(Channel& channel, engine::AudioSource& source, float target, float duration,
                             std::function<void()> done) {
    if (channel.fade) StopCoroutine(channel.fade);
    channel.fade = {};
    // The number tells a fade whether it is still the current one. If fade 5 ends and its callback
    // starts fade 6, the handle of 5 must not overwrite that of 6.
    const int id = ++channel.fadeId;
    const engine::CoroutineHandle handle =
        StartCoroutine(Fade(channel, id, engine::Ref<engine::AudioSource>(&source), target, duration, std::move(done)));
    if (channel.fadeId == id) channel.fade = handle;  // not when it already ended (and started the next)
}

engine::Coroutine AudioManager::Fade(Channel& channel, int fadeId, engine::Ref<engine::AudioSource> source,
                                     float target, float duration, std::function<void()> done) {
    // Starts from the volume found, so a fade that replaces an unfinished one does not jump.
    const float start = source ? source->volume : 0.0f;
    // Unscaled time keeps fades moving while game time is paused. From 0.8 to 0 over 2 s, the
    // volume is 0.6 at t = 0.5. A duration of 0 makes one pass straight to the target and avoids
    // the division. The source is fetched anew each frame because it may go away during the wait.
    for (float t = 0; t <= duration; t += engine::Time::unscaledDeltaTime()) {
        if (engine::AudioSource* s = source.Get())
            s->volume = start + (target - start) * (duration > 0 ? t / duration : 1.0f);
        co_await engine::NextFrame{};
    }
    // The last step seldom lands exactly on the duration, so the target is set once more.
    if (engine::AudioSource* s = source.Get()) s->volume = target;
    // this fade is over before `done` runs, so a fade that `done` starts is not stopped as this one's successor
    if (channel.fadeId == fadeId) channel.fade = {};
    if (done) done();
}

// sounds

void AudioManager::PlaySound(std::string_view id) {
    if (const AudioData* effect = Find(listSoundData, id)) PlaySound(id, effect->volume);
}

// The given volume replaces the one from the list; the two are not multiplied.
void AudioManager::PlaySound(std::string_view id, float volume) {
    const AudioData* effect = Find(listSoundData, id);
    engine::AudioSource* source = soundAudioSource.Get();
    if (!effect || !effect->clip || !source) return;
    const double now = engine::Time::realtimeAsDouble();
    const auto last = audioQueue.find(id);
    // With a 2 s clip and a spacing factor of 0.5, for example, repeats within 1 s are dropped. A
    // dropped call does not renew the stored time, so constant calls still sound at that spacing.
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
// Without a music source this does nothing, and the getter reports false.
void AudioManager::MuteMusic(bool mute) {
    if (engine::AudioSource* source = musicAudioSource.Get()) source->mute = mute;
}
bool AudioManager::MuteSound() const { return soundAudioSource && soundAudioSource->mute; }
void AudioManager::MuteSound(bool mute) {
    if (engine::AudioSource* source = soundAudioSource.Get()) source->mute = mute;
}

float AudioManager::ReadVolume(const std::string& parameter, engine::Vector2 range) const {
    float decibels = 0;
    // No mixer, an unknown parameter or a range of zero width counts as full volume; the last test
    // also prevents a division by zero.
    if (!mixer || !mixer->GetFloat(parameter, decibels) || range.y == range.x) return 1;
    // On a range of -40 to 0 dB, -10 dB reads as 0.75. The result is not clamped.
    return (decibels - range.x) / (range.y - range.x);
}

void AudioManager::WriteVolume(const std::string& parameter, engine::Vector2 range, float value) {
    // The inverse of ReadVolume, with the input clamped: on -40 to 0 dB, 0.5 writes -20 dB.
    if (mixer) mixer->SetFloat(parameter, range.x + (range.y - range.x) * std::clamp(value, 0.0f, 1.0f));
}

float AudioManager::MusicVolume() const { return ReadVolume(musicVolumeParameter, musicVolumeRange); }
void AudioManager::MusicVolume(float value) { WriteVolume(musicVolumeParameter, musicVolumeRange, value); }
float AudioManager::SoundVolume() const { return ReadVolume(soundVolumeParameter, soundVolumeRange); }
void AudioManager::SoundVolume(float value) { WriteVolume(soundVolumeParameter, soundVolumeRange, value); }
