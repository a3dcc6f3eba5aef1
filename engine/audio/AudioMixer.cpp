/*
 * Holds a tree of volume groups under "Master" and lets callers set group volumes, in decibels,
 * through exposed parameter names. Load reads a mixer file once and FromJson builds it, groups
 * first, then parameters. Volumes are stored per group and combined only when Gain is asked for,
 * so a change shows at the next call. Exposed parameters and parent links are plain pointers into
 * groups_, so groups must keep their addresses as more are added.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <unordered_map>

namespace engine {

// -80 dB and below is exact silence rather than 0.0001; -20 dB gives 0.1.
float DecibelsToGain(float decibels) { return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f); }

// The floor of 1e-4 is where the curve itself reaches -80 dB, and it keeps log10 away from zero
// and negative gains.
float GainToDecibels(float gain) { return gain <= 1e-4f ? -80.0f : 20.0f * std::log10(gain); }

float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    // Decibels add where gains multiply: a group at -20 dB under a parent at -20 dB comes out at
    // 0.01, and a silent ancestor silences it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= DecibelsToGain(g->volumeDb);
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) { groups_.emplace_back(*this, "Master", nullptr); }

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::make_shared<AudioMixer>(std::move(name));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parent) {
    // An existing group is returned as it is, keeping its parent even if another is named.
    if (auto existing = FindGroup(name)) return existing;
    auto parentGroup = FindGroup(parent);
    if (!parentGroup) {
        Debug::LogError("AudioMixer \"" + name_ + "\": no group \"" + parent + "\" to put \"" + name + "\" under");
        parentGroup = master();
    }
    groups_.emplace_back(*this, name, parentGroup.get());
    // Shares ownership with the mixer, so holding a group keeps the whole mixer alive.
    // shared_from_this needs the mixer to be owned by a shared_ptr, as Create arranges.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), &groups_.back());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    for (AudioMixerGroup& g : groups_) {
        if (g.name() == name) return std::shared_ptr<AudioMixerGroup>(shared_from_this(), &g);
    }
    return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& parameter, const std::string& group) {
    auto g = FindGroup(group);
    if (!g) {
        Debug::LogError("AudioMixer \"" + name_ + "\": no group \"" + group + "\" for the parameter \"" + parameter +
                        "\"");
        return;
    }
    for (Exposed& e : exposed_) {
        if (e.name == parameter) {
            e.group = g.get();
            return;
        }
    }
    exposed_.push_back({parameter, g.get()});
}

const AudioMixer::Exposed* AudioMixer::Find(std::string_view parameter) const {
    for (const Exposed& e : exposed_) {
        if (e.name == parameter) return &e;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const Exposed* e = Find(parameter);
    if (!e || !std::isfinite(decibels)) return false;
    e->group->volumeDb = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const Exposed* e = Find(parameter);
    if (!e) return false;
    decibels = e->group->volumeDb;
    return true;
}

// Resets to 0 dB, not to the value the mixer file gave.
bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> names;
    for (const Exposed& e : exposed_) names.push_back(e.name);
    return names;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, std::string name) {
    const JsonReader root(json, name + ".json");
    if (!root.IsObject()) root.Fail("a mixer is an object");
    auto mixer = Create(std::move(name));
    for (const JsonReader& g : root.List("groups")) {
        const std::string groupName = g.Member("name").String();
        const std::string parent = g.String("parent", "Master");
        // Parents are looked up among the groups already added, so the file must list a parent
        // before its children.
        if (!mixer->FindGroup(parent)) g.Fail("group \"" + groupName + "\": no parent \"" + parent + "\"");
        mixer->AddGroup(groupName, parent)->volumeDb = g.Float("volume", 0.0f);
    }
    for (const JsonReader& e : root.List("exposed")) {
        const std::string parameter = e.Member("name").String();
        const std::string group = e.Member("group").String();
        if (!mixer->FindGroup(group)) e.Fail("parameter \"" + parameter + "\": no group \"" + group + "\"");
        mixer->ExposeParameter(parameter, group);
        // Applied after the groups' own volumes, so a "value" here overrides the "volume" of its
        // group.
        if (const auto value = e.Find("value")) mixer->SetFloat(parameter, value->Float());
    }
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resourcePath) {
    // One mixer per file for the whole game: every source routed to it and every caller setting its parameters
    // share it.
    static std::unordered_map<std::string, std::shared_ptr<AudioMixer>> mixers;
    const std::string key(resourcePath);
    if (auto it = mixers.find(key); it != mixers.end()) return it->second;
    std::shared_ptr<AudioMixer> mixer;
    const auto text = Resources::TryLoadText(resourcePath);
    if (!text) {
        Debug::LogError("AudioMixer: no file \"" + key + "\"");
    } else {
        try {
            mixer = FromJson(JsonReader::Parse(*text, key + ".json"), key);
        } catch (const JsonError& e) {
            Debug::LogError(std::string("AudioMixer: ") + e.what());  // names the file and the member
        }
    }
    // Also stores null after a failure, so the file is not tried again.
    mixers[key] = mixer;
    return mixer;
}

}  // namespace engine
