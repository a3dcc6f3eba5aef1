#pragma once
// The clip player for UI sequences and small effects: clips by name, one playing at a time from its start,
// stepped after Update in game time or, when ignoreTimeScale is set, in real time (it runs on during the pause).
// A clip that does not loop stops on its last frame. Clips come from clip files (clipAssets, "Animations/Card/Show")
// or from code (AddClip).

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The playing state of one clip.
struct AnimationState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0.0f;  // seconds
    float speed = 1.0f;
    bool playing = false;
    [[nodiscard]] float length() const { return clip ? clip->length : 0.0f; }
    [[nodiscard]] float normalizedTime() const { return clip && clip->length > 0 ? time / clip->length : 0.0f; }
};

class Animation : public Behaviour {
public:
    std::vector<std::string> clipAssets;  // clip files, loaded when the player first needs them
    std::string defaultClip;              // name of the clip Play() plays; "" = the first
    bool playAutomatically = true;        // play the default clip whenever enabled
    bool ignoreTimeScale = false;         // step in real time

    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    void RemoveClip(std::string_view name);
    [[nodiscard]] int GetClipCount() const;
    [[nodiscard]] AnimationState* GetState(std::string_view name);

    // Play the default clip, or the named one, from its start (stopping any other). False when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    // Put the playing clip's pose on the objects now.
    void Sample();

    // Advance by seconds (the animation system calls it every frame).
    void Step(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadAssets();
    void Bind();
    std::vector<AnimationState> states_;
    AnimationBinding binding_;
    std::vector<std::string> loadedAssets_;
    bool justStarted_ = false;
};

}  // namespace engine
