/*
 * Plays one clip at a time on an object tree. LoadAssets and AddClip fill states_ and rebind the
 * tracks, Play marks one state as playing and shows its first pose, and Step moves the time on,
 * collects the events passed and samples the new pose through binding_. justStarted_ links Play to
 * the next Step, so that events at time 0 are sent. OnEnable and OnDisable add the player to the
 * scene's AnimationSystem and take it out again.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Animation::LoadAssets() {
    // Clip files named since the last look (templates set them before the player first runs, code may add more).
    if (loadedAssets_ == clipAssets) return;
    std::vector<std::string> fresh;
    for (const std::string& path : clipAssets) {
        if (std::find(loadedAssets_.begin(), loadedAssets_.end(), path) == loadedAssets_.end()) fresh.push_back(path);
    }
    // Recorded before loading, so a file that fails is not tried again on each call.
    loadedAssets_ = clipAssets;
    for (const std::string& path : fresh) {
        auto clip = AnimationClip::Load(path);
        if (!clip) continue;
        // A nameless clip takes the last part of its path: "Animations/Card/Show" becomes "Show".
        // A name already in states_ keeps its clip.
        const std::string name = clip->name.empty() ? path.substr(path.find_last_of('/') + 1) : clip->name;
        if (!GetState(name)) states_.push_back({name, clip});
    }
    Bind();
}

void Animation::Bind() {
    std::vector<const AnimationClip*> clips;
    for (const AnimationState& s : states_) clips.push_back(s.clip.get());
    // Rest values are read anew from the objects as they stand at this moment.
    binding_.Bind(gameObject(), clips);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    // File clips go in first and so keep the front place, which Play() falls back on when
    // defaultClip is empty.
    LoadAssets();
    if (AnimationState* existing = GetState(name)) {
        existing->clip = std::move(clip);
    } else {
        states_.push_back({name, std::move(clip)});
    }
    Bind();
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

int Animation::GetClipCount() const { return static_cast<int>(states_.size()); }

AnimationState* Animation::GetState(std::string_view name) {
    for (AnimationState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Animation::Play() {
    LoadAssets();
    if (states_.empty()) return false;
    return Play(defaultClip.empty() ? states_.front().name : defaultClip);
}

bool Animation::Play(std::string_view name) {
    LoadAssets();
    AnimationState* target = GetState(name);
    if (!target) return false;
    for (AnimationState& s : states_) s.playing = false;
    target->time = 0.0f;
    target->playing = true;
    justStarted_ = true;
    Sample();
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.playing = false;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->playing = false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const AnimationState& s) { return s.playing && s.name == name; });
}

void Animation::Sample() {
    binding_.BeginPose();
    for (const AnimationState& s : states_) {
        if (s.playing) binding_.AddSample(*s.clip, s.clip->ClipTime(s.time), 1.0f);
    }
    binding_.ApplyPose();
}

void Animation::Step(float seconds) {
    // A receiver may destroy this player, so self is checked before each event and again before
    // states_ is touched.
    const Ref<Animation> self(this);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.playing) continue;
        const float from = justStarted_ ? -1.0f : s.time;
        s.time += seconds * s.speed;
        std::vector<AnimationEvent> events;
        CollectEvents(*s.clip, s.clip->loop, from, s.time, events);
        // Length 0.6, time 0.55 and a step of 0.1 give 0.65: events up to 0.6 are sent, time is
        // set to 0.6 and the state stops. The pose is written here because the Sample below runs
        // only while something plays.
        if (!s.clip->loop && s.time >= s.clip->length) {
            s.time = s.clip->length;
            s.playing = false;
            // The last frame stays on.
            binding_.BeginPose();
            binding_.AddSample(*s.clip, s.clip->length, 1.0f);
            binding_.ApplyPose();
        }
        // Cleared before the events go out, so a receiver that calls Play keeps its own fresh
        // start.
        justStarted_ = false;
        for (const AnimationEvent& event : events) {
            if (!self) return;
            SendAnimationEvent(gameObject(), event);
        }
        if (!self) return;
    }
    if (isPlaying()) Sample();
}

void Animation::OnEnable() {
    gameObject().scene().GetSystem<AnimationSystem>().Add(*this);
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    if (auto* system = gameObject().scene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
