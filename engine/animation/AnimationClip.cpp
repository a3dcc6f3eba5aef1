/*
 * Turns clip JSON into AnimationClip objects, binds their tracks to an object tree, blends samples
 * into a pose, and picks and sends clip events. A parsed clip goes to AnimationBinding::Bind,
 * which finds the targets of its tracks and stores their rest values; a pose then takes BeginPose,
 * AddSample for each clip with its weight, and ApplyPose, in that order. Key ties a track to its
 * target in both Bind and AddSample. CollectEvents works from times alone, and SendAnimationEvent
 * hands one event to the object's components.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/JsonAssetCache.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

detail::JsonAssetCache<AnimationClip>& ClipCache() {
    static detail::JsonAssetCache<AnimationClip> cache("AnimationClip");
    return cache;
}

AnimationTrack TrackFromJson(const JsonReader& j) {
    if (!j.IsObject()) j.Fail("a track is an object");
    AnimationTrack track;
    track.path = j.String("path", "");
    const std::string property = j.String("property", "");
    if (property == "position") {
        track.property = TrackProperty::Position;
    } else if (property == "rotation") {
        track.property = TrackProperty::Rotation;
    } else if (property == "scale") {
        // "CanvasGroup.alpha" splits at its first dot into "CanvasGroup" and "alpha". A dot at
        // either end is refused, as one of the names would be empty.
        track.property = TrackProperty::Scale;
    } else if (const auto dot = property.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < property.size()) {
        track.property = TrackProperty::Field;
        track.componentType = property.substr(0, dot);
        track.fieldName = property.substr(dot + 1);
    } else {
        j.Fail("unknown track property \"" + property + "\" (position, rotation, scale or Component.field)");
    }
    if (track.property == TrackProperty::Field) {
        if (!j.Has("value")) j.Fail("a field track needs \"value\" keys");
        track.channels[0] = CurveFromJson(j.Member("value"));
    } else {
        static constexpr const char* names[3] = {"x", "y", "z"};
        // A missing axis stays empty, which AddSample reads as keeping the rest value; a track
        // with none of the three is refused.
        for (int c = 0; c < 3; ++c) {
            if (const auto keys = j.Find(names[c])) track.channels[static_cast<std::size_t>(c)] = CurveFromJson(*keys);
        }
        if (!track.channels[0] && !track.channels[1] && !track.channels[2]) {
            j.Fail("track \"" + track.path + "\" " + property + " has no x, y or z keys");
        }
    }
    return track;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json) {
    return FromJson(JsonReader(json, "clip"));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const JsonReader& json) {
    if (!json.IsObject()) json.Fail("a clip is an object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = json.String("name", "");
    clip->loop = json.Bool("loop", false);
    for (const JsonReader& t : json.List("tracks")) clip->tracks.push_back(TrackFromJson(t));
    // Length: given, or the last key of any track.
    float last = 0.0f;
    for (const AnimationTrack& t : clip->tracks) {
        for (const auto& c : t.channels) {
            if (c) last = std::max(last, c->EndTime());
        }
    }
    // Tracks ending at 0.3 and 0.6 give 0.6 when the file names no length. Events do not count
    // towards it.
    clip->length = json.Float("length", last);
    // ClipTime and CollectEvents divide by the length when looping, so zero must not get through;
    // the negated test refuses NaN as well.
    if (!(clip->length > 0.0f)) json.Fail("clip \"" + clip->name + "\" needs a length above 0");
    for (const JsonReader& e : json.List("events")) {
        AnimationEvent event;
        event.time = e.Member("time").Float();
        event.functionName = e.Member("function").String();
        event.floatParameter = e.Float("float", 0.0f);
        event.intParameter = e.Int("int", 0);
        event.stringParameter = e.String("string", "");
        clip->events.push_back(std::move(event));
    }
    // Events at the same time keep their file order, and CollectEvents hands them out in that
    // order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view resourcePath) {
    return ClipCache().Load(resourcePath, [](const nlohmann::json& json, const std::string& file) {
        return FromJson(JsonReader(json, file));
    });
}

void AnimationClip::ClearCache() { ClipCache().Clear(); }

// With length 0.6, looping time 1.5 gives 0.3, and -0.1 gives 0.5, as fmod keeps the sign and one
// length is added. Exactly 0.6 wraps to 0 when looping but stays on the last frame otherwise.
float AnimationClip::ClipTime(float stateTime, bool looping) const {
    if (looping) {
        const float t = std::fmod(stateTime, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(stateTime, 0.0f, length);
}

// binding

std::string AnimationBinding::Key(const AnimationTrack& track) {
    // Tracks of different clips that drive the same property get the same key and so share one
    // target, which is what lets them blend. The position of "Model" gives "Model|0|.".
    return track.path + "|" + std::to_string(static_cast<int>(track.property)) + "|" + track.componentType + "." +
           track.fieldName;
}

// Rebuilds everything, which also clears the dropped marks of earlier targets. A track whose
// target is not found gets no index entry, and AddSample then passes over it.
void AnimationBinding::Bind(GameObject& root, const std::vector<const AnimationClip*>& clips) {
    index_.clear();
    targets_.clear();
    rootName_ = root.name;
    for (const AnimationClip* clip : clips) {
        if (!clip) continue;
        for (const AnimationTrack& track : clip->tracks) {
            const std::string key = Key(track);
            if (index_.count(key)) continue;
            Transform* transform = track.path.empty() ? &root.transform() : root.transform().Find(track.path);
            if (!transform) {
                Debug::LogWarning("Animation: \"" + root.name + "\" has no child \"" + track.path + "\" (clip \"" +
                                  clip->name + "\")");
                continue;
            }
            Target target;
            target.transform = transform;
            target.path = track.path;
            target.property = track.property;
            switch (track.property) {
                case TrackProperty::Position:
                    target.rest = transform->localPosition();
                    break;
                case TrackProperty::Rotation:
                    // The quaternion is the rest for blending in ApplyPose; the Euler angles fill
                    // axes without keys in AddSample.
                    target.restRotation = transform->localRotation();
                    target.rest = transform->localEulerAngles();
                    break;
                case TrackProperty::Scale:
                    target.rest = transform->localScale();
                    break;
                case TrackProperty::Field: {
                    const ComponentType* type = ComponentRegistry::Find(track.componentType);
                    const FieldInfo* field = type ? type->FindField(track.fieldName) : nullptr;
                    for (const auto& c : transform->gameObject().components()) {
                        if (type && c->TypeName() == type->name) target.component = Ref<Component>(c.get());
                    }
                    if (!field || !target.component) {
                        Debug::LogWarning("Animation: \"" + transform->gameObject().name + "\" has no " +
                                          track.componentType + "." + track.fieldName + " (clip \"" + clip->name +
                                          "\")");
                        // Goes on with the next track of the outer loop, so no target is stored.
                        continue;
                    }
                    target.field = field;
                    break;
                }
            }
            index_[key] = targets_.size();
            targets_.push_back(target);
        }
    }
    bound_ = true;
}

// Weight 0 means nothing sampled yet: the first rotation is then taken whole, and a transform left
// at 0 is put back to rest by ApplyPose.
void AnimationBinding::BeginPose() {
    for (Target& t : targets_) {
        t.sum = Vector3(0.0f);
        t.rotation = Quaternion(1, 0, 0, 0);
        t.weight = 0.0f;
    }
}

void AnimationBinding::AddSample(const AnimationClip& clip, float clipTime, float weight) {
    if (weight <= 0.0f) return;
    for (const AnimationTrack& track : clip.tracks) {
        auto it = index_.find(Key(track));
        if (it == index_.end()) continue;
        Target& t = targets_[it->second];
        Vector3 value = t.rest;
        for (std::size_t c = 0; c < 3; ++c) {
            if (track.channels[c]) value[static_cast<int>(c)] = track.channels[c]->Evaluate(clipTime);
        }
        if (t.property == TrackProperty::Rotation) {
            const Quaternion q = math::Euler(value);
            // Each slerp moves by the new clip's share of the weight so far: after the first, a
            // second and third clip of weight 1 use 1/2 and 1/3, so none outweighs the others by
            // its place. That needs t.weight as it was before this sample.
            t.rotation = t.weight <= 0.0f ? q : glm::slerp(t.rotation, q, weight / (t.weight + weight));
        } else {
            t.sum += value * weight;
        }
        t.weight += weight;
    }
}

// Sets dropped at the first failure, so the log line comes once and the target stays skipped until
// the next Bind.
bool AnimationBinding::IsWritable(Target& t) const {
    if (t.dropped) return false;
    const bool alive = t.property == TrackProperty::Field ? t.component.IsAlive() : t.transform.IsAlive();
    if (alive) return true;
    t.dropped = true;
    Debug::LogWarning("Animation: the target \"" + t.path + "\" of \"" + rootName_ +
                      "\" was destroyed; its track is skipped until the animation is bound again");
    return false;
}

// Positions and scales are averaged above weight 1: values 1 and 3 at full weight sum to 4, and 4
// / 2 = 2. Below it the rest fills in: value 4 at weight 0.25 with rest 2 gives 1 + 2 * 0.75 =
// 2.5.
void AnimationBinding::ApplyPose() {
    for (Target& t : targets_) {
        if (!IsWritable(t)) continue;
        const float w = t.weight;
        if (t.property == TrackProperty::Field) {
            // No clip drives the field now, so it keeps its current value; transforms go back to
            // rest instead.
            if (w <= 0.0f) continue;
            TemplateReadContext ctx;
            ctx.file = "animation";
            try {
                // Written through the field's template reader, which takes JSON, so a value it
                // refuses throws TemplateError and ends this track.
                t.field->read(*t.component, nlohmann::json(t.sum.x / std::max(1.0f, w)), ctx);
            } catch (const TemplateError& e) {
                Debug::LogError(std::string("Animation: ") + e.what() + "; the track is dropped");
                t.dropped = true;
            }
            continue;
        }
        // Below full weight the rest pose makes up the difference; properties no playing clip animates rest.
        const Vector3 value = w >= 1.0f ? t.sum / w : t.sum + t.rest * (1.0f - w);
        switch (t.property) {
            case TrackProperty::Position:
                t.transform->SetLocalPosition(value);
                break;
            case TrackProperty::Scale:
                t.transform->SetLocalScale(value);
                break;
            case TrackProperty::Rotation:
                // At weight 0 the slerp yields restRotation, so the identity set by BeginPose does
                // not show.
                t.transform->SetLocalRotation(w >= 1.0f ? t.rotation
                                                        : glm::slerp(t.restRotation, t.rotation, std::max(0.0f, w)));
                break;
            case TrackProperty::Field:
                break;
        }
    }
}

// events

bool SendAnimationEvent(GameObject& object, const AnimationEvent& event) {
    // Gathered before any call, since a handler may change the component list being walked.
    std::vector<AnimationEventReceiver*> receivers;
    for (const auto& component : object.components()) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get());
        if (!receiver) continue;
        // Disabled behaviours get no events; a receiver that is no Behaviour has no such switch
        // and is taken.
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            behaviour && !behaviour->isActiveAndEnabled()) {
            continue;
        }
        receivers.push_back(receiver);
    }
    const Ref<GameObject> alive(&object);
    for (AnimationEventReceiver* receiver : receivers) {
        // A handler may destroy the object, and the remaining receivers with it.
        if (!alive) break;
        receiver->OnAnimationEvent(event);
    }
    return !receivers.empty();
}

void CollectEvents(const AnimationClip& clip, bool looping, float from, float to, std::vector<AnimationEvent>& out) {
    // An interval open at its start sends an event once over consecutive steps: 0.35 falls in
    // (0.2, 0.35] and not in (0.35, 0.5].
    if (clip.events.empty() || to <= from) return;
    // A start of -1 becomes 0 with time 0 included, so events at 0 are sent even by a step of zero
    // seconds.
    const bool start = from < 0.0f;
    if (start) from = 0.0f;
    if (!looping) {
        for (const AnimationEvent& e : clip.events) {
            if ((e.time > from || (start && e.time == from)) && e.time <= std::min(to, clip.length)) out.push_back(e);
        }
        return;
    }
    // Loops: walk whole cycles from the one holding `from` to the one holding `to`.
    const float length = clip.length;
    // Length 0.6, event at 0.35, from 0.5 to 1.7: cycles 0 to 2 give 0.35, 0.95 and 1.55, and the
    // last two are sent.
    const auto firstCycle = static_cast<long>(std::floor(from / length));
    const auto lastCycle = static_cast<long>(std::floor(to / length));
    // At most 1000 cycles are walked, which bounds the work when a step is huge against a short
    // clip; events of later cycles are left out.
    for (long cycle = firstCycle; cycle <= lastCycle && cycle - firstCycle < 1000; ++cycle) {
        const float base = static_cast<float>(cycle) * length;
        for (const AnimationEvent& e : clip.events) {
            const float at = base + e.time;
            if ((at > from || (start && at == from)) && at <= to) out.push_back(e);
        }
    }
}

}  // namespace engine
