#pragma once
// The state machine an Animator runs, described in data (data/Animators/<name>.json):
//
//   { "parameters": [ { "name": "AttackSpeed", "type": "float", "default": 1 },
//                     { "name": "WeaponID", "type": "int" }, { "name": "Moving", "type": "bool" },
//                     { "name": "Hit", "type": "trigger" } ],
//     "clips": [ { "name": "Attack", "length": 0.5, "tracks": [...], "events": [...] }, ... ],
//     "layers": [ { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [ { "name": "Idle", "clip": "Idle", "loop": true },
//                   { "name": "Attack", "clip": "Attack", "speedParameter": "AttackSpeed",
//                     "behaviours": ["AttackBehaviour"] },
//                   { "name": "Die", "length": 1.2 } ],
//       "transitions": [ { "from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.1 },
//                        { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Moving", "mode": "If" } ] },
//                        { "from": "Any", "to": "Hurt", "conditions": [ { "parameter": "Hit", "mode": "If" } ] } ] } ]
//                        }
//
// A state plays a clip of the list (or none, with its own "length"); "loop" and "speed" default to the clip's loop
// flag and 1; "speedParameter" names a float parameter that multiplies the speed. Transitions from "Any" are tried
// first. Condition modes: If, IfNot (bool, trigger), Greater, Less (float, int), Equals, NotEqual (int), with
// "threshold". "exitTime" (normalised, optional) makes a transition wait for that point of the state; "duration" is
// in seconds ("durationIsNormalized": true for a share of the state's length); "offset" is the normalised start
// time of the state entered.

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    int parameter = -1;  // index into the parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionDef {
    int from = -1;  // state index, -1 = any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;  // normalised
    float duration = 0.0f;
    bool durationIsNormalized = false;
    float offset = 0.0f;
};

struct AnimatorStateDef {
    std::string name;
    int hash = 0;
    const AnimationClip* clip = nullptr;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;
    std::vector<std::string> behaviours;
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> transitions;
    [[nodiscard]] int FindState(int hash) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    std::vector<AnimatorLayerDef> layers;

    [[nodiscard]] int FindParameter(int hash) const;

    // Parse (throws std::runtime_error naming what is wrong).
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, const std::string& name);
    // "Animators/Hero" under the data folder, read once; null with one log line when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view resourcePath);
    // Register a controller under a path without a file (tests, generated controllers). Throws on bad data.
    static std::shared_ptr<const AnimatorController> Add(const std::string& resourcePath, const nlohmann::json& json);
    static void ClearCache();
};

// The hash of a state or parameter name (the same everywhere, so it can be kept in a constant).
[[nodiscard]] int StringToHash(std::string_view name);

}  // namespace engine
