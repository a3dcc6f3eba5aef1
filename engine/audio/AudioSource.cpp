/*
 * Turns a source's settings into voices on the scene's audio back-end and keeps their gains
 * current. A voice is a number handed out by the back-end, with 0 for none: voice_ holds the main
 * clip's and oneShots_ the others. Play and PlayOneShot start voices; Refresh then rewrites the
 * gain of those still sounding and forgets the finished ones. Stop and the queries look the system
 * up with FindSystem and cope with null. The codec at the end ties a mixer group in a template to
 * its mixer and group names.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

float AudioSource::Gain() const {
    if (mute) return 0.0f;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
    // Only the source's own volume is clamped here. Volume 0.5, a group gain of 0.5 and a listener
    // volume of 1 give 0.25.
    return std::clamp(volume, 0.0f, 1.0f) * group * AudioListener::volume();
}

void AudioSource::Play() {
    AudioBackend& backend = gameObject().scene().GetSystem<AudioSystem>().backend();
    // voice_ can name only one voice, so the old one is stopped before its number is overwritten
    // and lost.
    if (voice_) backend.Stop(voice_);
    voice_ = clip ? backend.Start(clip, Gain(), loop) : 0;
    paused_ = false;
}

void AudioSource::Stop() {
    AudioSystem* system = gameObject().scene().FindSystem<AudioSystem>();
    if (system) {
        if (voice_) system->backend().Stop(voice_);
        for (const OneShot& shot : oneShots_) system->backend().Stop(shot.voice);
    }
    // Reset even when there is no system, so no numbers of dead voices stay behind.
    voice_ = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!isPlaying() || paused_) return;
    // While this is set, Refresh leaves the main voice's gain alone and so does not undo the
    // silence. One-shots are not affected.
    paused_ = true;
    // Held by silencing: the back-ends pause only all voices together.
    gameObject().scene().GetSystem<AudioSystem>().backend().SetGain(voice_, 0.0f);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Applies the gain as it is now, not as it was at Pause, without waiting for the next frame.
    Refresh();
}

bool AudioSource::isPlaying() const {
    if (!voice_ || paused_) return false;
    const AudioSystem* system = gameObject().scene().FindSystem<AudioSystem>();
    return system && system->backend().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend& backend = gameObject().scene().GetSystem<AudioSystem>().backend();
    const float scale = std::max(0.0f, volumeScale);
    // A start that answers 0 is not recorded. The scale is kept because Refresh must multiply it
    // in again: a gain of 0.5 and a scale of 0.8 sound at 0.4.
    if (const int voice = backend.Start(oneShot, Gain() * scale, false)) oneShots_.push_back({voice, scale});
}

int AudioSource::oneShotCount() const {
    const AudioSystem* system = gameObject().scene().FindSystem<AudioSystem>();
    if (!system) return 0;
    AudioBackend& backend = system->backend();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const OneShot& s) { return backend.IsPlaying(s.voice); }));
}

void AudioSource::Refresh() {
    AudioBackend& backend = gameObject().scene().GetSystem<AudioSystem>().backend();
    const float gain = Gain();
    if (voice_) {
        if (!backend.IsPlaying(voice_)) {
            voice_ = 0;
        } else if (!paused_) {
            backend.SetGain(voice_, gain);
        }
    }
    // Finished shots go first, so the loop below sets gains on sounding voices only.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    for (const OneShot& s : oneShots_) backend.SetGain(s.voice, gain * s.scale);
}

void AudioSource::OnEnable() {
    gameObject().scene().GetSystem<AudioSystem>().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = gameObject().scene().FindSystem<AudioSystem>()) system->Remove(*this);
}

void FieldCodec<std::shared_ptr<AudioMixerGroup>>::Read(const nlohmann::json& j,
                                                        std::shared_ptr<AudioMixerGroup>& value,
                                                        TemplateReadContext& ctx) {
    if (j.is_null()) {
        value.reset();
        return;
    }
    if (!j.is_object() || !j.contains("mixer") || !j.contains("group") || !j["mixer"].is_string() ||
        !j["group"].is_string()) {
        ctx.Fail("expected { \"mixer\": \"Audio/Mixer\", \"group\": \"Music\" }");
    }
    const std::string path = j["mixer"].get<std::string>();
    const auto mixer = AudioMixer::Load(path);
    // Fail throws, so the lookup below has a mixer to work on.
    if (!mixer) ctx.Fail("no mixer \"" + path + "\"");
    value = mixer->FindGroup(j["group"].get<std::string>());
    if (!value) ctx.Fail("mixer \"" + path + "\" has no group \"" + j["group"].get<std::string>() + "\"");
}

nlohmann::json FieldCodec<std::shared_ptr<AudioMixerGroup>>::Write(const std::shared_ptr<AudioMixerGroup>& value,
                                                                   const TemplateWriteContext&) {
    if (!value) return nullptr;
    return {{"mixer", value->mixer().name()}, {"group", value->name()}};
}

}  // namespace engine
