#include "engine/animation/AnimatorController.h"

#include "engine/animation/JsonAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace engine {

namespace {

detail::JsonAssetCache<AnimatorController>& Cache() {
    static detail::JsonAssetCache<AnimatorController> cache("AnimatorController");
    return cache;
}

AnimatorParameterType ParameterType(const std::string& type) {
    if (type == "float") return AnimatorParameterType::Float;
    if (type == "int") return AnimatorParameterType::Int;
    if (type == "bool") return AnimatorParameterType::Bool;
    if (type == "trigger") return AnimatorParameterType::Trigger;
    throw std::runtime_error("unknown parameter type \"" + type + "\" (float, int, bool, trigger)");
}

ConditionMode Mode(const std::string& mode) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
        {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEqual", ConditionMode::NotEqual}};
    for (const auto& [name, value] : modes) {
        if (mode == name) return value;
    }
    throw std::runtime_error("unknown condition mode \"" + mode + "\"");
}

}  // namespace

int StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

int AnimatorLayerDef::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                       const std::string& controllerName) {
    if (!json.is_object()) throw std::runtime_error("a controller is an object");
    auto controller = std::make_shared<AnimatorController>();
    controller->name = controllerName;

    for (const auto& p : json.value("parameters", nlohmann::json::array())) {
        AnimatorParameterDef def;
        def.name = p.at("name").get<std::string>();
        def.hash = StringToHash(def.name);
        def.type = ParameterType(p.value("type", "float"));
        if (p.contains("default")) {
            const auto& d = p["default"];
            def.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
        }
        controller->parameters.push_back(def);
    }
    for (const auto& c : json.value("clips", nlohmann::json::array())) {
        controller->clips.push_back(AnimationClip::FromJson(c));
    }
    auto findClip = [&](const std::string& clipName) -> const AnimationClip* {
        for (const auto& clip : controller->clips) {
            if (clip->name == clipName) return clip.get();
        }
        // A clip file of its own ("Animations/Chest/Open").
        auto file = AnimationClip::Load(clipName);
        if (!file) throw std::runtime_error("no clip \"" + clipName + "\"");
        controller->clips.push_back(file);
        return file.get();
    };
    auto parameterIndex = [&](const std::string& parameterName) {
        const int index = controller->FindParameter(StringToHash(parameterName));
        if (index < 0) throw std::runtime_error("no parameter \"" + parameterName + "\"");
        return index;
    };

    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty()) {
        throw std::runtime_error("a controller needs at least one layer");
    }
    for (const auto& l : json["layers"]) {
        AnimatorLayerDef layer;
        layer.name = l.value("name", "Base");
        layer.weight = l.value("weight", 1.0f);
        for (const auto& s : l.at("states")) {
            AnimatorStateDef state;
            state.name = s.at("name").get<std::string>();
            state.hash = StringToHash(state.name);
            if (layer.FindState(state.hash) >= 0) throw std::runtime_error("two states named \"" + state.name + "\"");
            if (s.contains("clip")) {
                state.clip = findClip(s["clip"].get<std::string>());
                state.length = state.clip->length;
                state.loop = state.clip->loop;
            }
            state.length = s.value("length", state.length);
            if (!(state.length > 0.0f)) throw std::runtime_error("state \"" + state.name + "\" needs a length above 0");
            state.loop = s.value("loop", state.loop);
            state.speed = s.value("speed", 1.0f);
            if (s.contains("speedParameter"))
                state.speedParameter = parameterIndex(s["speedParameter"].get<std::string>());
            for (const auto& b : s.value("behaviours", nlohmann::json::array())) {
                state.behaviours.push_back(b.get<std::string>());
            }
            layer.states.push_back(std::move(state));
        }
        if (layer.states.empty()) throw std::runtime_error("layer \"" + layer.name + "\" has no states");
        if (l.contains("defaultState")) {
            layer.defaultState = layer.FindState(StringToHash(l["defaultState"].get<std::string>()));
            if (layer.defaultState < 0)
                throw std::runtime_error("no default state \"" + l["defaultState"].get<std::string>() + "\"");
        }
        auto stateIndex = [&](const std::string& stateName) {
            const int index = layer.FindState(StringToHash(stateName));
            if (index < 0) throw std::runtime_error("no state \"" + stateName + "\" in layer \"" + layer.name + "\"");
            return index;
        };
        for (const auto& t : l.value("transitions", nlohmann::json::array())) {
            AnimatorTransitionDef transition;
            const std::string from = t.at("from").get<std::string>();
            transition.from = from == "Any" ? -1 : stateIndex(from);
            transition.to = stateIndex(t.at("to").get<std::string>());
            if (t.contains("exitTime")) transition.exitTime = t["exitTime"].get<float>();
            transition.duration = t.value("duration", 0.0f);
            transition.durationIsNormalized = t.value("durationIsNormalized", false);
            transition.offset = t.value("offset", 0.0f);
            for (const auto& c : t.value("conditions", nlohmann::json::array())) {
                AnimatorCondition condition;
                condition.parameter = parameterIndex(c.at("parameter").get<std::string>());
                condition.mode = Mode(c.value("mode", "If"));
                condition.threshold = c.value("threshold", 0.0f);
                transition.conditions.push_back(condition);
            }
            if (!transition.exitTime && transition.conditions.empty()) {
                throw std::runtime_error("a transition from \"" + from + "\" needs conditions or an exit time");
            }
            layer.transitions.push_back(std::move(transition));
        }
        // "Any" transitions are tried before the state's own.
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransitionDef& t) { return t.from < 0; });
        controller->layers.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view resourcePath) {
    return Cache().Load(resourcePath,
                        [](const nlohmann::json& json, const std::string& key) { return FromJson(json, key); });
}

std::shared_ptr<const AnimatorController> AnimatorController::Add(const std::string& resourcePath,
                                                                  const nlohmann::json& json) {
    auto controller = FromJson(json, resourcePath);
    Cache().Put(resourcePath, controller);
    return controller;
}

void AnimatorController::ClearCache() { Cache().Clear(); }

}  // namespace engine
