#pragma once
// A clip: named keyframed tracks that move the transforms of an object tree, float fields of its components, and
// events at times. Clips are data:
//
//   { "name": "Attack", "length": 0.6, "loop": false,
//     "tracks": [ { "path": "Model", "property": "position", "y": [[0, 0], [0.3, 0.25], [0.6, 0]] },
//                 { "path": "Model", "property": "rotation", "x": [[0, 0], [0.25, -25], [0.4, 15], [0.6, 0]] },
//                 { "path": "Model", "property": "scale", "x": ..., "y": ..., "z": ... },
//                 { "path": "Card", "property": "CanvasGroup.alpha", "value": [[0, 0], [0.3, 1]] } ],
//     "events": [ { "time": 0.35, "function": "ExecuteEvent" } ] }
//
// Channels are AnimationCurve key lists (see AnimationCurve.h). A path names a child of the animated object
// ("" = the object itself, "Model/Gun"); rotation keys are Euler degrees; a channel left out keeps the value the
// transform had when the animation was bound. "Type.field" animates a registered float field of that component.

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class JsonReader;
class Transform;
struct FieldInfo;

enum class TrackProperty : std::uint8_t { Position, Rotation, Scale, Field };

struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::string componentType;  // Field tracks: registered component type and field names
    std::string fieldName;
    std::array<std::optional<AnimationCurve>, 3> channels;  // x, y, z (Field tracks use x)
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Parse a clip; throws JsonError naming the file, the member and what is wrong (a clip read on its own is named
    // "clip").
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json);
    static std::shared_ptr<AnimationClip> FromJson(const JsonReader& json);
    // A clip file "Animations/Chest/Shake" under the data folder (one clip object), read once and cached; null with
    // one log line when missing or malformed.
    static std::shared_ptr<const AnimationClip> Load(std::string_view resourcePath);
    static void ClearCache();

    // Clip time of a state time: wrapped when looping, clamped otherwise.
    [[nodiscard]] float ClipTime(float stateTime) const { return ClipTime(stateTime, loop); }
    [[nodiscard]] float ClipTime(float stateTime, bool looping) const;
};

// The properties a set of clips animates on one object tree, with the values they had when bound (the rest pose).
// Sampling clips into it and applying writes the blended pose. Targets are held by checked handles: one destroyed
// since the binding (a model child removed under a running animator) is skipped with one log line, never written.
class AnimationBinding {
public:
    // Bind (or re-bind) the tracks of these clips under `root`. Missing paths and fields are skipped with one log line.
    void Bind(GameObject& root, const std::vector<const AnimationClip*>& clips);
    [[nodiscard]] bool IsBound() const { return bound_; }

    // Start a pose from the rest values, add weighted clip samples, then write it out.
    void BeginPose();
    void AddSample(const AnimationClip& clip, float clipTime, float weight);
    void ApplyPose();

private:
    struct Target {
        Ref<Transform> transform;
        Ref<Component> component;
        std::string path;  // for the message when the target is gone
        const FieldInfo* field = nullptr;
        TrackProperty property = TrackProperty::Position;
        Vector3 rest{0.0f};  // position / euler degrees / scale
        Quaternion restRotation{1, 0, 0, 0};
        // The pose being built.
        Vector3 sum{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        float weight = 0.0f;
        bool dropped = false;  // gone or unwritable: skipped from now on
    };
    // Whether the target can still be written; reports it once when it cannot.
    bool IsWritable(Target& target) const;
    static std::string Key(const AnimationTrack& track);
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Target> targets_;
    std::string rootName_;
    bool bound_ = false;
};

// Call every receiver on the object for an event. Returns whether any receiver exists.
bool SendAnimationEvent(GameObject& object, const AnimationEvent& event);
// The events of a clip whose time lies in (from, to] of state time, each loop once when looping.
// `from` < 0 means the state just started: events at time 0 count.
void CollectEvents(const AnimationClip& clip, bool looping, float from, float to, std::vector<AnimationEvent>& out);

}  // namespace engine
