/*
 * Keeps the table of component types and uses it to clone object trees and to build them from JSON
 * templates. Codecs turn single JSON values into fields and back, and report bad input through
 * TemplateReadContext::Fail, which throws. Cloning makes the whole tree first and copies the
 * fields afterwards. Building goes object by object from the root down, and resolves references
 * between objects once the tree stands. Both need a type to be registered through Entry with a
 * create function before they can make its components.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace engine {

using nlohmann::json;

namespace {
// types owns the entries; the maps hold plain pointers. Each entry is allocated on its own, so the
// pointers stay valid as the vector grows.
struct RegistryData {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
// Built on first use, so types can be registered while other static objects are still being
// initialized.
RegistryData& Data() {
    static RegistryData data;
    return data;
}
}  // namespace

// contexts

void TemplateReadContext::Fail(const std::string& reason) const {
    // The message reads file, member, reason, as in "Turret.json: Turret.layer: unknown layer".
    // Since this throws, code after a failed check never runs, and readers rely on that.
    std::string message = file.empty() ? std::string("template") : file;
    if (!member.empty()) message += ": " + member;
    message += ": " + reason;
    throw TemplateError(message);
}

GameObject* TemplateReadContext::ResolvePath(const std::string& path) const {
    // Paths start below the root, so nothing resolves until the first object has been made.
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    Transform* found = root->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
}

std::string TemplateWriteContext::PathOf(const GameObject& object) const {
    std::string path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The root itself gives "", which ResolvePath turns back into the root. A Barrel under
        // Turret under the root grows from "Barrel" to "Turret/Barrel"; the root's name is not
        // part of it.
        if (&t->gameObject() == root) return path;
        path = path.empty() ? t->gameObject().name : t->gameObject().name + "/" + path;
    }
    return "<outside>";
}

float detail::ReadFloat(const json& j, const TemplateReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    return j.get<float>();
}

// codecs

void FieldCodec<bool>::Read(const json& j, bool& value, TemplateReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    value = j.get<bool>();
}

void FieldCodec<std::string>::Read(const json& j, std::string& value, TemplateReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    value = j.get<std::string>();
}

namespace {
// Fills N floats in a row from out. The vector codecs pass the address of x, so x, y, z and w must
// lie next to each other in that order.
template <int N>
void ReadFloats(const json& j, float* out, TemplateReadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected a list of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) out[i] = detail::ReadFloat(j[static_cast<std::size_t>(i)], ctx);
}
}  // namespace

void FieldCodec<Vector2>::Read(const json& j, Vector2& v, TemplateReadContext& ctx) { ReadFloats<2>(j, &v.x, ctx); }
void FieldCodec<Vector3>::Read(const json& j, Vector3& v, TemplateReadContext& ctx) { ReadFloats<3>(j, &v.x, ctx); }
void FieldCodec<Vector4>::Read(const json& j, Vector4& v, TemplateReadContext& ctx) { ReadFloats<4>(j, &v.x, ctx); }

void FieldCodec<Vector2Int>::Read(const json& j, Vector2Int& v, TemplateReadContext& ctx) {
    // 2.0 is refused as well: JSON numbers with a fraction part are not integers to the parser.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
        ctx.Fail("expected a list of 2 whole numbers");
    }
    v = {j[0].get<int>(), j[1].get<int>()};
}

// Templates hold rotations as three Euler angles, not as four quaternion parts; Write gives the
// same form.
void FieldCodec<Quaternion>::Read(const json& j, Quaternion& q, TemplateReadContext& ctx) {
    Vector3 euler;
    ReadFloats<3>(j, &euler.x, ctx);
    q = math::Euler(euler);
}

void FieldCodec<Color>::Read(const json& j, Color& c, TemplateReadContext& ctx) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked because sscanf accepts short digits and ignores trailing text.
        // "#FF8000" reads as 255, 128, 0 and becomes 1, 0.502, 0 with alpha 1.
        const bool ok = (text.size() == 7 && std::sscanf(text.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (text.size() == 9 && std::sscanf(text.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        c = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return;
    }
    // List values are used as they are, not divided by 255. Three numbers mean an opaque colour;
    // anything else must be a list of four, which ReadFloats checks.
    if (j.is_array() && j.size() == 3) {
        float rgb[3];
        ReadFloats<3>(j, rgb, ctx);
        c = Color(rgb[0], rgb[1], rgb[2], 1.0f);
        return;
    }
    float rgba[4];
    ReadFloats<4>(j, rgba, ctx);
    c = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void FieldCodec<LayerMask>::Read(const json& j, LayerMask& mask, TemplateReadContext& ctx) {
    if (j.is_number_integer()) {
        // Checked as a wide integer first, since a narrowing read would silently wrap a value
        // outside 0 to 4294967295.
        if (j.get<long long>() < 0 || j.get<long long>() > 0xFFFFFFFFll) ctx.Fail("expected a 32-bit layer mask");
        mask = LayerMask(j.get<std::uint32_t>());
        return;
    }
    // A single name is treated as a list of one, so "Wall" and ["Wall"] mean the same.
    const json names = j.is_string() ? json::array({j}) : j;
    if (!names.is_array()) ctx.Fail("expected layer names [\"Enemy\", \"Wall\"] or a bit mask");
    // The mask starts afresh, so layers from the field's default do not mix with the listed ones.
    mask = LayerMask();
    for (const json& name : names) {
        if (!name.is_string()) ctx.Fail("expected layer names [\"Enemy\", \"Wall\"] or a bit mask");
        const int layer = Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer \"" + name.get<std::string>() + "\"");
        mask.value |= Layers::Bit(layer);
    }
}

json FieldCodec<Vector2>::Write(const Vector2& v, const TemplateWriteContext&) { return {v.x, v.y}; }
json FieldCodec<Vector3>::Write(const Vector3& v, const TemplateWriteContext&) { return {v.x, v.y, v.z}; }
json FieldCodec<Vector4>::Write(const Vector4& v, const TemplateWriteContext&) { return {v.x, v.y, v.z, v.w}; }
json FieldCodec<Vector2Int>::Write(const Vector2Int& v, const TemplateWriteContext&) { return {v.x, v.y}; }
// Written as four numbers even if the template used a hex text; Read takes both.
json FieldCodec<Color>::Write(const Color& c, const TemplateWriteContext&) { return {c.r, c.g, c.b, c.a}; }
// Written as the bit mask, which Read takes back through its whole-number branch.
json FieldCodec<LayerMask>::Write(const LayerMask& mask, const TemplateWriteContext&) { return mask.value; }

json FieldCodec<Quaternion>::Write(const Quaternion& q, const TemplateWriteContext&) {
    const Vector3 euler = math::EulerAngles(q);
    return {euler.x, euler.y, euler.z};
}

// registry

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    // Names must match exactly, case included. The template readers turn a null answer into an
    // error naming the field.
    for (const auto& field : fields) {
        if (field.name == fieldName) return &field;
    }
    return nullptr;
}

ComponentType& ComponentRegistry::Entry(const std::string& name, std::type_index type) {
    RegistryData& data = Data();
    // The C++ type is the key: a second call for the same type returns the existing entry and
    // ignores the name given.
    if (auto it = data.byType.find(type); it != data.byType.end()) return *it->second;
    auto entry = std::make_unique<ComponentType>();
    entry->name = name;
    entry->type = type;
    // Taken before the move, which leaves entry null.
    ComponentType* ptr = entry.get();
    data.types.push_back(std::move(entry));
    data.byName[name] = ptr;
    data.byType[type] = ptr;
    return *ptr;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    RegistryData& data = Data();
    auto it = data.byName.find(std::string(name));
    return it == data.byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::AllTypes() {
    std::vector<const ComponentType*> types;
    for (const auto& type : Data().types) types.push_back(type.get());
    // Sorted by name so that the result does not depend on the order of registration.
    std::sort(types.begin(), types.end(),
              [](const ComponentType* a, const ComponentType* b) { return a->name < b->name; });
    return types;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    RegistryData& data = Data();
    auto it = data.byType.find(type);
    return it == data.byType.end() ? nullptr : it->second;
}

// cloning

namespace {

std::unique_ptr<Transform> MakeTransformLike(const Transform& original) {
    // The exact type is compared, so a class derived from Transform goes on to the registry
    // instead of being cut down to a plain one.
    if (typeid(original) == typeid(Transform)) return std::make_unique<Transform>();
    const ComponentType* type = ComponentRegistry::Find(typeid(original));
    if (!type || !type->create) {
        Debug::LogError("cannot clone transform type " + std::string(typeid(original).name()) + ": not registered");
        return std::make_unique<Transform>();
    }
    std::unique_ptr<Component> made = type->create();
    // The cast needs no check: the entry was found by the type of an actual Transform.
    return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
}

// One component to copy in the second pass of CloneTree, with the type whose fields apply.
struct ClonePair {
    const Component* original;
    Component* clone;
    const ComponentType* type;
};

// Makes one object and then, by recursion, those below it. Only names, settings, poses and enabled
// flags are copied here; registered fields wait in pairs until ctx.map knows every clone.
GameObject& CloneObject(const GameObject& original, Scene& scene, Transform* parent, CloneContext& ctx,
                        std::vector<ClonePair>& pairs) {
    GameObject& clone = scene.CreateGameObject(original.name, nullptr, MakeTransformLike(original.transform()));
    clone.SetTag(original.tag());
    clone.SetLayer(original.layer());
    clone.SetActive(original.activeSelf());
    ctx.map[&original] = &clone;
    const Transform& from = original.transform();
    Transform& to = clone.transform();
    // Parented before the pose is set; the local values copied next then stand relative to the new
    // parent, as in the original.
    if (parent) to.SetParent(parent, false);
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    ctx.map[&from] = &to;
    // A transform type that is not registered adds no pair, so only its pose is copied.
    if (const ComponentType* type = ComponentRegistry::Find(typeid(from))) pairs.push_back({&from, &to, type});

    for (const auto& component : original.components()) {
        // The transform was made with the object and must not be added a second time.
        if (component.get() == &from) continue;
        const Component& source = *component;
        const ComponentType* type = ComponentRegistry::Find(typeid(source));
        if (!type || !type->create) {
            Debug::LogError("cannot clone component " + std::string(typeid(source).name()) + " of " + original.name +
                            ": not registered");
            // The clone goes on without this component, which also gets no entry in ctx.map.
            continue;
        }
        Component& made = clone.AddComponent(type->create());
        if (auto* b = dynamic_cast<const Behaviour*>(component.get())) {
            static_cast<Behaviour&>(made).SetEnabled(b->enabled());
        }
        ctx.map[component.get()] = &made;
        pairs.push_back({component.get(), &made, type});
    }
    for (const Transform* child : from.children()) CloneObject(child->gameObject(), scene, &to, ctx, pairs);
    return clone;
}

}  // namespace

GameObject& ComponentRegistry::CloneTree(const GameObject& original, Scene& scene) {
    CloneContext ctx;
    std::vector<ClonePair> pairs;
    GameObject& clone = CloneObject(original, scene, nullptr, ctx, pairs);
    // Runs after the whole tree exists because a field may point at another object in it. A root
    // component that refers to a child finds that child's clone in ctx.map, which it could not
    // during the first pass.
    for (const auto& pair : pairs) {
        for (const auto& field : pair.type->fields) field.copy(*pair.clone, *pair.original, ctx);
    }
    return clone;
}

// templates

namespace {

// Reads each member that is not reserved into the field of the same name. A name the type does not
// have is an error, so a misspelt field cannot go unnoticed.
void ReadFields(Component& component, const ComponentType& type, const json& j, TemplateReadContext& ctx,
                const std::string& where, const std::unordered_set<std::string>& reserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (reserved.count(it.key())) continue;
        // Set before anything can fail, so that the message names this member, as in
        // "Turret.components[0](AudioSource).volume".
        ctx.member = where + "." + it.key();
        const FieldInfo* field = type.FindField(it.key());
        if (!field) ctx.Fail("unknown field of " + type.name);
        field->read(component, it.value(), ctx);
    }
}

// A template object is { "name", "tag", "layer", "active", "transform", "components", "children" }, each optional.
// `where` is the object's path in the template for messages ("" for the root, "Turret/Barrel" below it).

std::string ReadObjectName(const json& j, TemplateReadContext& ctx, const std::string& where) {
    // This check comes first in BuildObject; the later steps look up members and rely on j being
    // an object.
    if (!j.is_object()) {
        ctx.member = where;
        ctx.Fail("expected an object");
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        // The root has no path until its name is known, so its member is plain "name".
        ctx.member = where.empty() ? std::string("name") : where + ".name";
        FieldCodec<std::string>::Read(*it, name, ctx);
    }
    return name;
}

void CheckObjectMembers(const json& j, TemplateReadContext& ctx, const std::string& path) {
    static const std::unordered_set<std::string> objectKeys = {"name",      "tag",        "layer",   "active",
                                                               "transform", "components", "children"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Any key outside the list fails, so a slip such as "component" is reported instead of
        // being ignored.
        if (!objectKeys.count(it.key())) {
            ctx.member = path + "." + it.key();
            ctx.Fail("unknown member");
        }
    }
}

// The transform an object is made with: a plain one, or one of a registered transform type ("RectTransform").
struct TransformSpec {
    std::unique_ptr<Transform> made;  // null: a plain Transform
    // Also null for a plain Transform, which then accepts only position, rotation and scale.
    const ComponentType* type = nullptr;
    // Points into the template's JSON, which must outlive this spec.
    const json* values = nullptr;  // the "transform" member, when there is one
};

TransformSpec MakeTransform(const json& j, TemplateReadContext& ctx, const std::string& path) {
    TransformSpec spec;
    auto it = j.find("transform");
    if (it == j.end()) return spec;
    spec.values = &*it;
    if (!it->is_object()) {
        ctx.member = path + ".transform";
        ctx.Fail("expected an object");
    }
    std::string typeName = "Transform";
    if (auto type = it->find("type"); type != it->end()) {
        ctx.member = path + ".transform.type";
        FieldCodec<std::string>::Read(*type, typeName, ctx);
    }
    if (typeName != "Transform") {
        spec.type = ComponentRegistry::Find(typeName);
        if (!spec.type || !spec.type->create) ctx.Fail("unknown transform type \"" + typeName + "\"");
        // Made ahead of the object, because CreateGameObject takes the finished transform.
        std::unique_ptr<Component> made = spec.type->create();
        // The name comes from the template and may belong to any registered component, so the cast
        // is checked here. made keeps ownership until then, and a failure deletes the component.
        auto* transform = dynamic_cast<Transform*>(made.get());
        if (!transform) ctx.Fail("\"" + typeName + "\" is not a transform type");
        made.release();
        spec.made.reset(transform);
    }
    return spec;
}

void ReadObjectSettings(GameObject& object, const json& j, TemplateReadContext& ctx, const std::string& path) {
    if (auto it = j.find("tag"); it != j.end()) {
        ctx.member = path + ".tag";
        std::string tag;
        FieldCodec<std::string>::Read(*it, tag, ctx);
        object.SetTag(std::move(tag));
    }
    if (auto it = j.find("layer"); it != j.end()) {
        ctx.member = path + ".layer";
        // Stays -1 for a value that is neither a text nor a whole number, so the range check below
        // rejects that too.
        int layer = -1;
        if (it->is_string())
            layer = Layers::NameToLayer(it->get<std::string>());
        else if (it->is_number_integer())
            layer = it->get<int>();
        if (layer < 0 || layer >= Layers::count) ctx.Fail("unknown layer");
        object.SetLayer(layer);
    }
    if (auto it = j.find("active"); it != j.end()) {
        ctx.member = path + ".active";
        bool active = true;
        FieldCodec<bool>::Read(*it, active, ctx);
        object.SetActive(active);
    }
}

// The pose, then the fields of a registered transform type.
void ReadTransform(Transform& t, const TransformSpec& spec, TemplateReadContext& ctx, const std::string& path) {
    // Without a "transform" member the object keeps the pose it was created with.
    if (!spec.values) return;
    for (auto it = spec.values->begin(); it != spec.values->end(); ++it) {
        ctx.member = path + ".transform." + it.key();
        Vector3 v;
        // Already used by MakeTransform to choose the class.
        if (it.key() == "type") continue;
        if (it.key() == "position") {
            FieldCodec<Vector3>::Read(*it, v, ctx);
            t.SetLocalPosition(v);
        } else if (it.key() == "rotation") {
            // Read as a plain vector, since the angles go to the transform without a quaternion in
            // between.
            FieldCodec<Vector3>::Read(*it, v, ctx);
            t.SetLocalEulerAngles(v);
        } else if (it.key() == "scale") {
            FieldCodec<Vector3>::Read(*it, v, ctx);
            t.SetLocalScale(v);
        } else {
            const FieldInfo* field = spec.type ? spec.type->FindField(it.key()) : nullptr;
            if (!field) ctx.Fail("unknown transform field");
            field->read(t, *it, ctx);
        }
    }
}

// Each { "type": ..., "enabled": ..., fields... } in order.
void ReadComponents(GameObject& object, const json& j, TemplateReadContext& ctx, const std::string& path) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) {
        ctx.member = path + ".components";
        ctx.Fail("expected a list");
    }
    static const std::unordered_set<std::string> reserved = {"type", "enabled"};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        const std::string where = path + ".components[" + std::to_string(i) + "]";
        ctx.member = where;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) ctx.Fail("expected {\"type\": ...}");
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type || !type->create) ctx.Fail("unknown component type \"" + typeName + "\"");
        // Attached before its fields are read, so a reader works on a component that already has
        // its object.
        Component& component = object.AddComponent(type->create());
        // "enabled" must be a boolean on any component, but has an effect only on a Behaviour. It
        // is applied before the fields are read.
        if (auto e = c.find("enabled"); e != c.end()) {
            bool enabled = true;
            ctx.member = where + ".enabled";
            FieldCodec<bool>::Read(*e, enabled, ctx);
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->SetEnabled(enabled);
        }
        ReadFields(component, *type, c, ctx, where + "(" + typeName + ")", reserved);
    }
}

// A child's path names it; a child without a usable name is known by its place in the list.
std::string ChildPath(const json& child, std::size_t index, const std::string& path) {
    // For messages only. The third child of Turret is "Turret/children[2]" if it is not an object
    // or its name is not a text, and "Turret/GameObject" if it has no name, matching the default
    // of ReadObjectName.
    std::string childName = "children[" + std::to_string(index) + "]";
    if (child.is_object()) {
        const auto name = child.find("name");
        if (name == child.end()) {
            childName = "GameObject";
        } else if (name->is_string()) {
            childName = name->get<std::string>();
        }
    }
    return path + "/" + childName;
}

// Declared ahead because BuildChildren and BuildObject call each other.
GameObject& BuildObject(const json& j, Scene& scene, Transform* parent, TemplateReadContext& ctx,
                        const std::string& where);

void BuildChildren(GameObject& object, const json& j, Scene& scene, TemplateReadContext& ctx, const std::string& path) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) {
        ctx.member = path + ".children";
        ctx.Fail("expected a list");
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        BuildObject((*it)[i], scene, &object.transform(), ctx, ChildPath((*it)[i], i, path));
    }
}

GameObject& BuildObject(const json& j, Scene& scene, Transform* parent, TemplateReadContext& ctx,
                        const std::string& where) {
    // what it is: its name, its path for messages, no member we do not know
    const std::string name = ReadObjectName(j, ctx, where);
    const std::string path = where.empty() ? name : where;
    // Names and members are checked before the object is created, so a bad key here adds nothing
    // to the scene.
    CheckObjectMembers(j, ctx, path);

    // the object with its transform of the named type, under its parent; the first one made is the root
    TransformSpec transform = MakeTransform(j, ctx, path);
    GameObject& object = scene.CreateGameObject(name, nullptr, std::move(transform.made));
    if (parent) object.transform().SetParent(parent, false);
    // Set before the rest is read: a failure further on can then remove what was built, and path
    // lookups have their starting point. Children find it set and leave it alone.
    if (!ctx.root) ctx.root = &object;

    // then what the template says of it, in this order: settings, pose, components, children
    ReadObjectSettings(object, j, ctx, path);
    ReadTransform(object.transform(), transform, ctx, path);
    ReadComponents(object, j, ctx, path);
    BuildChildren(object, j, scene, ctx, path);
    return object;
}

}  // namespace

GameObject& ComponentRegistry::BuildFromJson(const json& j, Scene& scene, const std::string& file,
                                             std::vector<TemplateReference>* references) {
    TemplateReadContext ctx;
    ctx.file = file;
    try {
        // The inner block turns JSON library errors into template errors. What its handler throws
        // passes to the outer one, so the clean-up runs for both kinds.
        try {
            GameObject& root = BuildObject(j, scene, nullptr, ctx, "");
            // References wait until all objects exist, so a component can refer to one that comes
            // later in the template.
            for (auto& resolve : ctx.pendingReferences) resolve();
            // Reached only after everything resolved, so a failed build adds nothing to the
            // caller's list.
            if (references)
                references->insert(references->end(), ctx.templateReferences.begin(), ctx.templateReferences.end());
            return root;
        } catch (const json::exception& error) {
            // a reader above missed a check: still name the file and the member being read
            ctx.Fail(JsonReader::ReasonOf(error));
        }
    } catch (...) {
        // A half-built tree must not stay in the scene. If the failure came before the first
        // object, root is null and there is nothing to remove.
        if (ctx.root) scene.DestroyImmediate(*ctx.root);
        throw;
    }
}

}  // namespace engine
