/*
 * Owns the audio back-end and drives it once a frame on behalf of the registered sources.
 * AfterUpdate passes on a changed listener pause, advances the back-end's clock, then lets each
 * source refresh its voices. Sources enter and leave the list through Add and Remove, which may
 * happen while that list is being walked.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(Scene&) : backend_(CreateNullAudioBackend()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::UseMixer(std::string* error) {
    auto mixer = CreateMixerAudioBackend(error);
    if (!mixer) return false;
    SetBackend(std::move(mixer));
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Voices of the old back-end end with it.
    for (AudioSource* source : sources_) {
        // Must run before backend_ is replaced: Stop reaches the back-end through this system, and
        // the voice numbers mean nothing to the new one.
        if (source) source->Stop();
    }
    backend_ = backend ? std::move(backend) : CreateNullAudioBackend();
    // A new back-end is taken to be running; if the listener is paused, the next AfterUpdate sees
    // the difference and pauses it.
    paused_ = false;
}

void AudioSystem::AfterUpdate() {
    if (AudioListener::pause() != paused_) {
        paused_ = AudioListener::pause();
        backend_->SetPaused(paused_);
    }
    backend_->Advance(Time::unscaledDeltaTime());
    // The count is fixed up front and the loop goes by index, so a source added during a refresh
    // cannot invalidate it and waits for the next frame.
    const std::size_t count = sources_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (AudioSource* source = sources_[i]) source->Refresh();
    }
    sources_.erase(std::remove(sources_.begin(), sources_.end(), nullptr), sources_.end());
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    // The slot is emptied rather than erased, which keeps the indices of a running loop valid;
    // AfterUpdate drops the empty slots afterwards.
    if (it != sources_.end()) *it = nullptr;
}

}  // namespace engine
