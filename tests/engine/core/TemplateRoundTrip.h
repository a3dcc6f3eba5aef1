#pragma once
// The round trip every registered component type must survive: a template that sets every field to a value other
// than the default, an instance of it, and a copy of that instance (as pools and Instantiate make them), compared
// field by field through the fields' own writers. A field that does not read, does not take the template's value,
// or comes out different in a copy is named; so is a field whose codec cannot write, or whose value the check
// cannot make up (give those in `examples`, "Type.field" -> template value).
//
// Values are made up from the default: numbers moved, flags flipped, names of a fixed vocabulary stepped, texts
// lengthened, lists and objects changed member by member, empty references pointed at the root's child "Child"
// (the caller gives it what references point at: `child` is its template JSON).

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {

namespace detail {

// A value other than `value` of the same shape, or null when none can be made up.
inline nlohmann::json MadeUp(const nlohmann::json& value, const std::vector<std::string>& choices) {
    using nlohmann::json;
    if (value.is_string() && !choices.empty()) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (choices[i] == value.get<std::string>()) return choices[(i + 1) % choices.size()];
        }
        return choices.front();
    }
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        return n >= 0x7FFFFFFFu ? n - 1 : n + 1;
    }
    if (value.is_number_integer()) return value.get<long long>() + 1;
    if (value.is_number_float()) {
        const double d = value.get<double>();
        const double moved = d * 0.5 + 0.25;
        return moved != d ? moved : d + 0.25;
    }
    if (value.is_string()) return value.get<std::string>() + "RoundTrip";
    if (value.is_null()) return "Child";  // a reference
    if (value.is_array() || value.is_object()) {
        json changed = value;
        bool any = false;
        for (auto it = changed.begin(); it != changed.end(); ++it) {
            const json made = MadeUp(*it, {});
            if (made.is_null() || it->is_null() || it->is_string()) continue;  // names inside need their vocabulary
            *it = made;
            any = true;
        }
        return any ? changed : json();
    }
    return json();
}

// Types local to one file (a test's own probes, in an unnamed namespace) are that test's business.
inline bool IsFileLocal(const ComponentType& type) {
    return std::string_view(type.type.name()).find("_GLOBAL__N_") != std::string_view::npos;
}

inline bool IsTransformType(const ComponentType& type) {
    const std::unique_ptr<Component> probe = type.create();
    return dynamic_cast<Transform*>(probe.get()) != nullptr;
}

inline Component* ComponentOf(const GameObject& object, const ComponentType& type) {
    for (const auto& component : object.components()) {
        if (component->TypeName() == type.name) return component.get();
    }
    return nullptr;
}

}  // namespace detail

// The problems found, one line each ("Type.field: ..."); empty when every type survives. Types with no factory
// (abstract bases) and types local to one file are left out.
inline std::vector<std::string> CheckTemplateRoundTrip(Scene& scene,
                                                       const std::map<std::string, nlohmann::json>& examples,
                                                       const nlohmann::json& child) {
    using nlohmann::json;
    std::vector<std::string> problems;
    GameObject& holder = scene.CreateGameObject("RoundTripHolder");
    holder.SetActive(false);  // copies are made without waking: this checks copying, not what hooks do
    for (const ComponentType* type : ComponentRegistry::AllTypes()) {
        if (!type->create || detail::IsFileLocal(*type)) continue;
        const bool isTransform = detail::IsTransformType(*type);

        // the template: every field other than the default
        const std::unique_ptr<Component> fresh = type->create();
        const TemplateWriteContext detached;
        json fields = json::object();
        std::map<std::string, json> defaults;
        for (const FieldInfo& field : type->fields) {
            const std::string name = type->name + "." + field.name;
            if (!field.write) {
                problems.push_back(name + ": its codec cannot write the value back (give it a Write)");
                continue;
            }
            defaults[field.name] = field.write(*fresh, detached);
            const auto given = examples.find(name);
            const json value =
                given != examples.end() ? given->second : detail::MadeUp(defaults[field.name], field.choices);
            if (value.is_null() && given == examples.end()) {
                problems.push_back(name + ": no value to try for default " + defaults[field.name].dump() +
                                   " (give one in the examples)");
                continue;
            }
            fields[field.name] = value;
        }
        json object = {{"name", "RoundTrip"}, {"children", json::array({child})}};
        if (isTransform) {
            fields["type"] = type->name;
            object["transform"] = fields;
        } else {
            fields["type"] = type->name;
            object["components"] = json::array({fields});
        }
        const GameObject* prototype = nullptr;
        const int errorsBefore = Debug::ErrorCount();
        try {
            prototype = &Templates::Add("RoundTrip/" + type->name, object);
        } catch (const TemplateError& e) {
            problems.push_back(type->name + ": the template does not read: " + e.what());
            continue;
        }
        if (Debug::ErrorCount() != errorsBefore) {
            problems.push_back(type->name + ": reading " + fields.dump() + " logged an error (see above)");
        }

        // an instance and a copy of the instance
        GameObject& instance = scene.Instantiate(*prototype, &holder.transform());
        GameObject& copy = scene.Instantiate(instance, &holder.transform());
        const auto componentOf = [&](const GameObject& o) -> const Component* {
            return isTransform ? &o.transform() : detail::ComponentOf(o, *type);
        };
        const Component* inTemplate = componentOf(*prototype);
        const Component* inInstance = componentOf(instance);
        const Component* inCopy = componentOf(copy);
        if (!inTemplate || !inInstance || !inCopy) {
            problems.push_back(type->name + ": missing from the template, the instance or the copy");
            continue;
        }
        for (const FieldInfo& field : type->fields) {
            if (!field.write || !fields.contains(field.name)) continue;
            const std::string name = type->name + "." + field.name;
            const json read = field.write(*inTemplate, TemplateWriteContext{prototype});
            if (read == defaults[field.name] && fields[field.name] != defaults[field.name]) {
                problems.push_back(name + ": the template's " + fields[field.name].dump() +
                                   " did not take (reads back as the default " + read.dump() + ")");
            }
            const json inst = field.write(*inInstance, TemplateWriteContext{&instance});
            const json cop = field.write(*inCopy, TemplateWriteContext{&copy});
            if (inst != read)
                problems.push_back(name + ": the instance has " + inst.dump() + ", the template " + read.dump());
            if (cop != read)
                problems.push_back(name + ": the copy has " + cop.dump() + ", the template " + read.dump());
        }
        scene.DestroyImmediate(copy);
        scene.DestroyImmediate(instance);
    }
    scene.DestroyImmediate(holder);
    return problems;
}

}  // namespace engine::test
