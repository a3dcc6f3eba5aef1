/*
 * Turns the JSON description of a state machine into a shared, read-only controller, resolving
 * names to indices and clip pointers as it reads. Parsing runs strictly forwards: parameters and
 * clips are stored first, then the states of a layer, then its transitions, so a lookup finds only
 * what has already been read. The first thing that doesn't fit throws, and the half-built
 * controller is dropped. Loading by path goes through a cache that also remembers failures, while
 * registering from JSON parses first and then replaces the cached entry.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/JsonAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// A function-local static is built at the first call, so code running during static initialisation
// can already load a controller.
detail::JsonAssetCache<AnimatorController>& Cache() {
    static detail::JsonAssetCache<AnimatorController> cache("AnimatorController");
    return cache;
}

// Matching is exact and case-sensitive. No return follows the last line, so Fail has to leave by
// throwing.
AnimatorParameterType ParameterType(const JsonReader& json) {
    const std::string type = json.String();
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "int") return AnimatorParameterType::Int;
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    json.Fail("unknown parameter type \"" + type + "\" (float, int, bool, trigger)");
}

// Searches a small table with the same exact matching as ParameterType; a mode added to the enum
// needs a row here before data can name it.
ConditionMode Mode(const JsonReader& json) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
        {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
    const std::string mode = json.String();
    for (const auto& [name, value] : modes) {
        if (mode == name) return value;
    }
    json.Fail("unknown condition mode \"" + mode + "\"");
}

}  // namespace

// Multiplication wraps modulo 2^32 by the rules of unsigned arithmetic. The final cast can give a
// negative number: "a" hashes to 0xE40C292C, which is -468965076 as an int. A negative hash is
// therefore an ordinary value, unlike the negative indices that the Find methods return.
int StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Going through an unsigned byte keeps characters above 127 from being sign-extended where
        // char is signed, which would change the hash between platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Gives the position in states, or -1. Transitions and defaultState store these positions, so
// states must not be reordered or removed once they have been resolved.
int AnimatorLayerDef::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

// The first match wins, so of two parameters with the same name the later one can't be reached by
// hash. Conditions and speedParameter store the index returned here.
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// One controller being read: the parts read so far, so later parts can name earlier ones.
class ControllerReader {
public:
    explicit ControllerReader(AnimatorController& controller) : controller(controller) {}

    void ReadParameters(const JsonReader& json) {
        for (const JsonReader& p : json.List("parameters")) {
            AnimatorParameterDef def;
            def.name = p.Member("name").String();
            def.hash = StringToHash(def.name);
            const auto type = p.Find("type");
            // Without a "type" the parameter is a float.
            def.type = type ? ParameterType(*type) : AnimatorParameterType::Float;
            if (const auto value = p.Find("default")) {
                // One float field holds the default of every type: true becomes 1, false 0, and
                // numbers are read as they are.
                def.defaultValue = value->IsBool() ? (value->Bool() ? 1.0f : 0.0f) : value->Float();
            }
            controller.parameters.push_back(def);
        }
    }

    void ReadClips(const JsonReader& json) {
        for (const JsonReader& c : json.List("clips")) controller.clips.push_back(AnimationClip::FromJson(c));
    }

    void ReadLayers(const JsonReader& json) {
        const auto layers = json.Find("layers");
        // Find with explicit checks gives a missing member, a non-array and an empty array the
        // same message.
        if (!layers || !layers->IsArray() || layers->Size() == 0) json.Fail("a controller needs at least one layer");
        for (const JsonReader& l : layers->Elements()) controller.layers.push_back(ReadLayer(l));
    }

private:
    // Builds the layer as a local value, which joins the controller when it is complete. That is
    // why the state lookups take the layer as an argument.
    AnimatorLayerDef ReadLayer(const JsonReader& l) {
        AnimatorLayerDef layer;
        layer.name = l.String("name", "Base");
        layer.weight = l.Float("weight", 1.0f);
        // the states, then the default state, then the transitions between them
        for (const JsonReader& s : l.Member("states").Elements()) {
            AnimatorStateDef state = ReadState(s);
            // States are compared by hash, the same key the lookups use, so a name that hashes
            // like an earlier one is refused as a duplicate.
            if (layer.FindState(state.hash) >= 0) s.Fail("a second state named \"" + state.name + "\"");
            layer.states.push_back(std::move(state));
        }
        // With at least one state present, the default index 0 is valid when "defaultState" is
        // left out, and the first state is then the default.
        if (layer.states.empty()) l.Fail("layer \"" + layer.name + "\" has no states");
        if (const auto name = l.Find("defaultState")) layer.defaultState = StateIndex(layer, *name);
        for (const JsonReader& t : l.List("transitions")) layer.transitions.push_back(ReadTransition(layer, t));
        // "Any" transitions are tried before the state's own.
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransitionDef& t) { return t.from < 0; });
        return layer;
    }

    // Values are layered: the struct's defaults, then the clip's length and loop flag, then
    // whatever the state itself gives. The clip must be read first, or it would overwrite the
    // state's own settings.
    AnimatorStateDef ReadState(const JsonReader& s) {
        AnimatorStateDef state;
        state.name = s.Member("name").String();
        state.hash = StringToHash(state.name);
        if (const auto clip = s.Find("clip")) {
            state.clip = FindClip(*clip);
            state.length = state.clip->length;
            state.loop = state.clip->loop;
        }
        state.length = s.Float("length", state.length);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // lengths.
        if (!(state.length > 0.0f)) s.Fail("state \"" + state.name + "\" needs a length above 0");
        state.loop = s.Bool("loop", state.loop);
        state.speed = s.Float("speed", 1.0f);
        if (const auto parameter = s.Find("speedParameter")) state.speedParameter = ParameterIndex(*parameter);
        for (const JsonReader& b : s.List("behaviours")) state.behaviours.push_back(b.String());
        return state;
    }

    AnimatorTransitionDef ReadTransition(const AnimatorLayerDef& layer, const JsonReader& t) {
        AnimatorTransitionDef transition;
        const JsonReader from = t.Member("from");
        // "Any" is tested before the state lookup, so it is reserved here: a state of that name
        // couldn't be the source of a transition. In "to" it has no special meaning and is looked
        // up like other names.
        transition.from = from.String() == "Any" ? -1 : StateIndex(layer, from);
        transition.to = StateIndex(layer, t.Member("to"));
        if (const auto exitTime = t.Find("exitTime")) transition.exitTime = exitTime->Float();
        transition.duration = t.Float("duration", 0.0f);
        transition.durationIsNormalized = t.Bool("durationIsNormalized", false);
        transition.offset = t.Float("offset", 0.0f);
        for (const JsonReader& c : t.List("conditions")) {
            AnimatorCondition condition;
            condition.parameter = ParameterIndex(c.Member("parameter"));
            const auto mode = c.Find("mode");
            // A condition without a mode is an If, which suits bools and triggers.
            condition.mode = mode ? Mode(*mode) : ConditionMode::If;
            condition.threshold = c.Float("threshold", 0.0f);
            transition.conditions.push_back(condition);
        }
        // With neither conditions nor an exit time nothing would say when to leave the state, so
        // such a transition is refused.
        if (!transition.exitTime && transition.conditions.empty()) {
            t.Fail("a transition from \"" + from.String() + "\" needs conditions or an exit time");
        }
        return transition;
    }

    // A clip of the controller's list, else a clip file of its own ("Animations/Chest/Open").
    const AnimationClip* FindClip(const JsonReader& name) {
        const std::string clipName = name.String();
        // The controller's own clips are searched first and so hide a clip file of the same name.
        for (const auto& clip : controller.clips) {
            if (clip->name == clipName) return clip.get();
        }
        auto file = AnimationClip::Load(clipName);
        if (!file) name.Fail("no clip \"" + clipName + "\"");
        // States keep a raw pointer, so the clip must be owned by the controller's list. The list
        // holds shared pointers, so growing it moves the pointers but not the clips.
        controller.clips.push_back(file);
        return file.get();
    }

    // Turns a name into an index once, at load time, and fails at the JSON member that holds the
    // unknown name.
    int ParameterIndex(const JsonReader& name) const {
        const int index = controller.FindParameter(StringToHash(name.String()));
        if (index < 0) name.Fail("no parameter \"" + name.String() + "\"");
        return index;
    }

    static int StateIndex(const AnimatorLayerDef& layer, const JsonReader& name) {
        const int index = layer.FindState(StringToHash(name.String()));
        if (index < 0) name.Fail("no state \"" + name.String() + "\" in layer \"" + layer.name + "\"");
        return index;
    }

    // Both the output and the lookup table: the parts already stored here are searched while later
    // ones are read. It is a reference, so the reader must not outlive the controller.
    AnimatorController& controller;
};

}  // namespace

// Throws on bad data, so callers get either a complete controller or none. The name is also what
// the reader uses to identify the source in its errors.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                       const std::string& controllerName) {
    const JsonReader root(json, controllerName);
    if (!root.IsObject()) root.Fail("a controller is an object");
    auto controller = std::make_shared<AnimatorController>();
    controller->name = controllerName;
    ControllerReader reader(*controller);
    // parameters and clips first: the states and conditions name them
    reader.ReadParameters(root);
    reader.ReadClips(root);
    reader.ReadLayers(root);
    return controller;
}

// The path serves as cache key and as the controller's name. A failed load is cached as null, so
// the file isn't tried again until Add replaces the entry or ClearCache removes it.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    return Cache().Load(resourcePath,
                        [](const nlohmann::json& json, const std::string& key) { return FromJson(json, key); });
}

std::shared_ptr<const AnimatorController> AnimatorController::Add(const std::string& resourcePath,
                                                                  const nlohmann::json& json) {
    // Parsing comes before Put, so bad data throws and leaves an earlier entry for this path
    // untouched.
    auto controller = FromJson(json, resourcePath);
    Cache().Put(resourcePath, controller);
    return controller;
}

// Drops the cache's references; controllers still held elsewhere live on, together with the clips
// they own. Failed loads are forgotten too, so those paths are tried again.
void AnimatorController::ClearCache() { Cache().Clear(); }

}  // namespace engine
