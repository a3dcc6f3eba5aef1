#pragma once
// A curve of keys with tangents, evaluated by cubic Hermite interpolation between neighbouring keys and held
// constant before the first key and after the last (clamped ends). Used for jump heights, fly-in profiles, fades.
//
// Templates: a list of keys, each [time, value] (tangents follow the straight lines to the neighbouring keys, so a
// list of plain keys is piecewise linear) or [time, value, inTangent, outTangent]; or a preset
// { "preset": "EaseInOut" | "Linear" | "Constant", "from": [t0, v0], "to": [t1, v1] }.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonReader.h"

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Presets between (t0, v0) and (t1, v1): flat tangents (slow in and out), a straight line, or v0 throughout.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // The value at a time; 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;

    // Keys stay sorted by time; a key at the time of an existing one replaces it. Returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);  // tangents follow the neighbours (piecewise linear)
    void RemoveKey(int index);
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    [[nodiscard]] int length() const { return static_cast<int>(keys_.size()); }
    // Time of the first and last key (0 without keys).
    [[nodiscard]] float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    [[nodiscard]] float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Set the tangents of every key to the straight lines to its neighbours.
    void MakeLinearTangents();

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& value, TemplateReadContext& ctx);
    static void Copy(AnimationCurve& dst, const AnimationCurve& src, const CloneContext&) { dst = src; }
    // Every key with its tangents.
    static nlohmann::json Write(const AnimationCurve& value, const TemplateWriteContext& ctx);
};

// The same reading outside templates (clip and skeleton files): throws JsonError naming the file, the member and
// what is wrong.
[[nodiscard]] AnimationCurve CurveFromJson(const JsonReader& j);

}  // namespace engine
