/*
 * Stores keys sorted by time, evaluates between them with cubic Hermite segments, and reads and
 * writes them as JSON. The constructor and AddKey keep the time order that Evaluate's binary
 * search needs. Tangents are slopes in value per unit of time; MakeLinearTangents derives them
 * from the neighbours for keys given without any. The FieldCodec pair lets templates hold curves,
 * read through the same CurveFromJson that clips use.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keys at the same time keep their given order; inside a curve such a pair makes a jump, and
// Evaluate at that time gives the later one.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Zero tangents at both ends give a slow start and stop: from 0 to 1, the value a quarter of the
// way in is 0.15625. Equal times leave one key holding v1.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t1 == t0) return AnimationCurve({{t0, v1, 0, 0}});
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t1 == t0) return AnimationCurve({{t0, v1, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment holding the time: first key with a later time.
    const auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Both reads rely on the two end checks above; at the first key there would be no next - 1.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped keys
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are scaled by span because s runs from 0 to 1. Linear keys (0, 0) and (2, 4) at
    // time 0.5: s = 0.25, tangents 2, and 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe{time, value, 0, 0});
    // Recomputes the tangents of the whole curve, so any set by hand on other keys are replaced
    // too.
    MakeLinearTangents();
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::MakeLinearTangents() {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        auto slope = [&](std::size_t a, std::size_t b) {
            const float dt = keys_[b].time - keys_[a].time;
            return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
        };
        // Keys (0, 0), (0.3, 0.3), (0.6, 0): the middle one gets 1 in and -1 out. An end key uses
        // its only segment on both sides; a lone key gets 0.
        keys_[i].inTangent = i > 0 ? slope(i - 1, i) : (keys_.size() > 1 ? slope(0, 1) : 0.0f);
        keys_[i].outTangent = i + 1 < keys_.size() ? slope(i, i + 1) : keys_[i].inTangent;
    }
}

AnimationCurve CurveFromJson(const JsonReader& j) {
    if (j.IsObject()) {
        const auto point = [&](const char* name) {
            const JsonReader p = j.Member(name);
            if (!p.IsArray() || p.Size() != 2) p.Fail("expected [time, value]");
            return std::pair{p.Element(0).Float(), p.Element(1).Float()};
        };
        const JsonReader preset = j.Member("preset");
        const auto [t0, v0] = point("from");
        const auto [t1, v1] = point("to");
        const std::string name = preset.String();
        if (name == "EaseInOut") return AnimationCurve::EaseInOut(t0, v0, t1, v1);
        if (name == "Linear") return AnimationCurve::Linear(t0, v0, t1, v1);
        // Constant holds the value of "from"; the one in "to" must be there but is not used.
        if (name == "Constant") return AnimationCurve::Constant(t0, t1, v0);
        preset.Fail("unknown curve preset \"" + name + "\"");
    }
    if (!j.IsArray()) j.Fail("expected a list of keys or a preset");
    std::vector<Keyframe> keys;
    std::vector<bool> explicitTangents;
    for (const JsonReader& key : j.Elements()) {
        if (!key.IsArray() || (key.Size() != 2 && key.Size() != 4)) {
            key.Fail("each key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Keyframe k{key.Element(0).Float(), key.Element(1).Float(), 0, 0};
        if (key.Size() == 4) {
            k.inTangent = key.Element(2).Float();
            k.outTangent = key.Element(3).Float();
        }
        if (!keys.empty() && k.time < keys.back().time) key.Fail("keys must be in time order");
        keys.push_back(k);
        explicitTangents.push_back(key.Size() == 4);
    }
    // Plain keys take the straight lines to their neighbours.
    AnimationCurve linear(keys);
    linear.MakeLinearTangents();
    // The list is already in time order and the sort is stable, so index i is the same key in
    // both. Working on a copy keeps the tangents given in the file.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!explicitTangents[i]) {
            keys[i].inTangent = linear.keys()[i].inTangent;
            keys[i].outTangent = linear.keys()[i].outTangent;
        }
    }
    return AnimationCurve(std::move(keys));
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& value, TemplateReadContext& ctx) {
    try {
        // A failed parse throws before the assignment, so value keeps its old curve.
        value = CurveFromJson(JsonReader(j, ctx.file, ctx.member));
    } catch (const JsonError& e) {
        throw TemplateError(e.what());  // already names the file and the member
    }
}

nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& value, const TemplateWriteContext&) {
    nlohmann::json keys = nlohmann::json::array();
    // Four numbers per key, so reading them back takes the tangents as given instead of deriving
    // them.
    for (const Keyframe& k : value.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}

}  // namespace engine
