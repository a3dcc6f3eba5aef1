#pragma once
// A mixer: groups in a tree under "Master", each with a volume in decibels, and named parameters exposed to code
// that set a group's volume. A source routed to a group sounds at its own volume times the gain of the group and
// of every group above it (0 dB = unchanged, -80 dB and below = silent).
//
// Data (data/Audio/Mixer.json or code):
//   { "groups": [ { "name": "Music" }, { "name": "Sound", "parent": "Master" } ],
//     "exposed": [ { "name": "musicVolumeParameter", "group": "Music", "value": 0 } ] }

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] AudioMixerGroup* parent() const { return parent_; }
    [[nodiscard]] AudioMixer& mixer() const { return *mixer_; }
    float volumeDb = 0.0f;
    // Gain of this group and those above it, 0..1.
    [[nodiscard]] float Gain() const;

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : name_(std::move(name)), parent_(parent), mixer_(&mixer) {}

private:
    std::string name_;
    AudioMixerGroup* parent_;
    AudioMixer* mixer_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with its "Master" group.
    [[nodiscard]] static std::shared_ptr<AudioMixer> Create(std::string name = "Mixer");
    // Parse (throws JsonError naming the file "<name>.json", the member and what is wrong), or read a data file once
    // and share it (null with one log line when missing or malformed).
    [[nodiscard]] static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, std::string name);
    [[nodiscard]] static std::shared_ptr<AudioMixer> Load(std::string_view resourcePath);

    [[nodiscard]] const std::string& name() const { return name_; }
    // Groups. The handle keeps the mixer alive.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parent = "Master");
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> master() { return FindGroup("Master"); }

    // Exposed parameters (decibels). Get and Set answer false for a parameter the mixer does not expose and leave
    // the value alone; that is not an error.
    void ExposeParameter(const std::string& parameter, const std::string& group);
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool ClearFloat(std::string_view parameter);  // back to 0 dB
    [[nodiscard]] std::vector<std::string> ExposedParameters() const;

    explicit AudioMixer(std::string name);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    [[nodiscard]] const Exposed* Find(std::string_view parameter) const;
    std::string name_;
    std::deque<AudioMixerGroup> groups_;  // stable addresses
    std::vector<Exposed> exposed_;
};

// Decibels to a gain factor and back (-80 dB and below is silence).
[[nodiscard]] float DecibelsToGain(float decibels);
[[nodiscard]] float GainToDecibels(float gain);

}  // namespace engine
