#pragma once
// The component registry: each component type registers its name, a factory and its fields once
// (one declaration per field). Templates are read through it and live objects are cloned through it.
//
//   ComponentRegistry::Register<SphereCollider>("SphereCollider")
//       .Base<Collider>()
//       .Field("radius", &SphereCollider::radius)
//       .Field("center", &SphereCollider::center);
//
// Field kinds: bool, integers, floats, enums (by name with EnumNames, else by number), std::string, LayerMask (layer
// names ["Enemy", "Wall"] or the bit value), TemplateRef (another template by asset path, TemplateRef.h), Vector2/3/4,
// Vector2Int, Quaternion (Euler degrees [x,y,z] in templates), Color ("#RRGGBB[AA]" or [r,g,b,a]), std::vector of any
// kind, Ref<GameObject>, Ref<Transform> and Ref<SomeComponent> (a path inside the template: "" = root, "Model/Gun"),
// plain structs that declare `static constexpr auto Fields()` (a tuple of engine::FieldDef), and any type with a
// FieldCodec specialisation.

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene;

// Raised while reading a template: names the file and the member.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field of a template that names another template (TemplateRef), as read.
struct TemplateReference {
    std::string member;  // where in the template ("Bullet.components[0](SplitBullet).fragment")
    std::string path;    // "BulletPrefab/Bullet_Small"
};

// While a template is read: references are resolved once the whole tree exists.
struct TemplateReadContext {
    std::string file;    // for messages
    std::string member;  // the member being read, for messages
    GameObject* root = nullptr;
    std::vector<std::function<void()>> pendingReferences;
    std::vector<TemplateReference> templateReferences;  // other templates named, looked up only when used
    [[noreturn]] void Fail(const std::string& reason) const;
    [[nodiscard]] GameObject* ResolvePath(const std::string& path) const;
};

// While a tree is cloned: originals to their clones.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(static_cast<const Object*>(original));
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
};

// While a tree's values are written back as template JSON (to compare trees, in tests and checks): references
// inside the tree become paths from its root.
struct TemplateWriteContext {
    const GameObject* root = nullptr;
    // "" for the root, "Model/Gun" below it, "<outside>" for an object of another tree.
    [[nodiscard]] std::string PathOf(const GameObject& object) const;
};

// field codecs

// Read(json, T&, ctx); Copy(T& dst, const T& src, const CloneContext&); and, to write values back,
// Write(const T&, const TemplateWriteContext&) -> json (what Read reads back to an equal value).
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
template <class T, class = void>
struct HasWrite : std::false_type {};
template <class T>
struct HasWrite<T, std::void_t<decltype(FieldCodec<T>::Write(
                       std::declval<const T&>(), std::declval<const TemplateWriteContext&>()))>> : std::true_type {};
}  // namespace detail

template <class S, class M>
struct FieldDef {
    using Member = M;
    const char* name;
    M S::*member;
};
template <class S, class M>
FieldDef(const char*, M S::*) -> FieldDef<S, M>;

namespace detail {
template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::Fields())>> : std::true_type {};

// Whether every field of a Fields() tuple can be written back.
template <class Defs>
struct AllFieldsWritable;
template <class... Defs>
struct AllFieldsWritable<std::tuple<Defs...>>
    : std::bool_constant<(HasWrite<std::remove_cvref_t<typename Defs::Member>>::value && ...)> {};

template <class T>
void CopyPlain(T& dst, const T& src, const CloneContext&) {
    dst = src;
}
float ReadFloat(const nlohmann::json& j, const TemplateReadContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& value, TemplateReadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) ctx.Fail("expected a whole number");
            value = j.get<T>();
        } else {
            value = j.get<T>();
        }
    }
    static void Copy(T& dst, const T& src, const CloneContext& c) { detail::CopyPlain(dst, src, c); }
    static nlohmann::json Write(const T& value, const TemplateWriteContext&) { return value; }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& value, TemplateReadContext& ctx);
    static void Copy(bool& dst, const bool& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const bool& value, const TemplateWriteContext&) { return value; }
};

// Enumerations with EnumNames by name ("Summon") or by a number they name; others by number.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& value, TemplateReadContext& ctx) {
        if constexpr (HasEnumNames<T>::value) {
            if (j.is_string()) {
                const auto named = EnumFromName<T>(j.get<std::string>());
                if (!named) ctx.Fail("unknown name \"" + j.get<std::string>() + "\" (" + NameList() + ")");
                value = *named;
                return;
            }
            if (!j.is_number_integer() || !IsNamedEnumValue<T>(j.get<long long>())) {
                ctx.Fail("expected one of " + NameList());
            }
            value = static_cast<T>(j.get<long long>());
        } else {
            if (!j.is_number_integer()) ctx.Fail("expected a whole number (enum)");
            value = static_cast<T>(j.get<std::underlying_type_t<T>>());
        }
    }
    static void Copy(T& dst, const T& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const T& value, const TemplateWriteContext&) {
        if constexpr (HasEnumNames<T>::value) {
            if (const std::string_view name = EnumToName(value); !name.empty()) return std::string(name);
        }
        return static_cast<long long>(value);
    }
    // The names a template may give (none for enumerations without names).
    static std::vector<std::string> Choices() {
        std::vector<std::string> names;
        if constexpr (HasEnumNames<T>::value) {
            for (const auto name : EnumNames<T>::names) names.emplace_back(name);
        }
        return names;
    }

private:
    static std::string NameList() {
        std::string list;
        for (const auto name : EnumNames<T>::names) list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        return list;
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& value, TemplateReadContext& ctx);
    static void Copy(std::string& dst, const std::string& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const std::string& value, const TemplateWriteContext&) { return value; }
};

#define STILLSHOT_DECLARE_CODEC(Type)                                                     \
    template <>                                                                           \
    struct FieldCodec<Type> {                                                             \
        static void Read(const nlohmann::json& j, Type& value, TemplateReadContext& ctx); \
        static void Copy(Type& dst, const Type& src, const CloneContext&) { dst = src; }  \
        static nlohmann::json Write(const Type& value, const TemplateWriteContext&);      \
    };
STILLSHOT_DECLARE_CODEC(Vector2)
STILLSHOT_DECLARE_CODEC(Vector3)
STILLSHOT_DECLARE_CODEC(Vector4)
STILLSHOT_DECLARE_CODEC(Vector2Int)
STILLSHOT_DECLARE_CODEC(Quaternion)
STILLSHOT_DECLARE_CODEC(Color)
STILLSHOT_DECLARE_CODEC(LayerMask)
#undef STILLSHOT_DECLARE_CODEC

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& value, TemplateReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        value.clear();
        value.resize(j.size());
        const std::string member = ctx.member;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.member = member + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], value[i], ctx);
        }
        ctx.member = member;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneContext& c) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], c);
    }
    static nlohmann::json Write(const std::vector<T>& value,
                                const TemplateWriteContext& ctx) requires detail::HasWrite<T>::value {
        nlohmann::json list = nlohmann::json::array();
        for (const T& item : value) list.push_back(FieldCodec<T>::Write(item, ctx));
        return list;
    }
};

// References inside the tree: by path from the template root; cloned references follow the clone.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& value, TemplateReadContext& ctx) {
        if (j.is_null()) {
            value.Reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected a path inside the template");
        const std::string path = j.get<std::string>();
        const std::string member = ctx.member;
        Ref<T>* target = &value;
        ctx.pendingReferences.push_back([target, path, member, &ctx] {
            GameObject* object = ctx.ResolvePath(path);
            if (!object) {
                TemplateReadContext copy = ctx;
                copy.member = member;
                copy.Fail("no object at path \"" + path + "\"");
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Ref<T>(object);
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = Ref<T>(&object->transform());
            } else {
                T* component = object->GetComponent<T>();
                if (!component) {
                    TemplateReadContext copy = ctx;
                    copy.member = member;
                    copy.Fail("no matching component at path \"" + path + "\"");
                }
                *target = Ref<T>(component);
            }
        });
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneContext& c) { dst = Ref<T>(c.Remap(src.Get())); }
    static nlohmann::json Write(const Ref<T>& value, const TemplateWriteContext& ctx) {
        const T* target = value.Get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return ctx.PathOf(*target);
        } else {
            return ctx.PathOf(target->gameObject());
        }
    }
};

// Plain structs with a Fields() tuple.
template <class T>
struct FieldCodec<T, std::enable_if_t<detail::HasFields<T>::value>> {
    static void Read(const nlohmann::json& j, T& value, TemplateReadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        const std::string member = ctx.member;
        std::apply([&](auto... def) { (ReadOne(j, value, def, member, ctx), ...); }, T::Fields());
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            std::apply([&](auto... def) { ((known = known || it.key() == def.name), ...); }, T::Fields());
            if (!known) {
                ctx.member = member + "." + it.key();
                ctx.Fail("unknown field");
            }
        }
        ctx.member = member;
    }
    static void Copy(T& dst, const T& src, const CloneContext& c) {
        std::apply(
            [&](auto... def) {
                (FieldCodec<std::remove_cvref_t<decltype(src.*(def.member))>>::Copy(dst.*(def.member),
                                                                                    src.*(def.member), c),
                 ...);
            },
            T::Fields());
    }
    static nlohmann::json Write(const T& value, const TemplateWriteContext& ctx) requires(
        detail::AllFieldsWritable<std::remove_cvref_t<decltype(T::Fields())>>::value) {
        nlohmann::json object = nlohmann::json::object();
        std::apply(
            [&](auto... def) {
                ((object[def.name] =
                      FieldCodec<std::remove_cvref_t<decltype(value.*(def.member))>>::Write(value.*(def.member), ctx)),
                 ...);
            },
            T::Fields());
        return object;
    }

private:
    template <class Def>
    static void ReadOne(const nlohmann::json& j, T& value, const Def& def, const std::string& member,
                        TemplateReadContext& ctx) {
        auto it = j.find(def.name);
        if (it == j.end()) return;
        ctx.member = member + "." + def.name;
        FieldCodec<std::remove_cvref_t<decltype(value.*(def.member))>>::Read(*it, value.*(def.member), ctx);
    }
};

// component types

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, TemplateReadContext&)> read;
    std::function<void(Component& dst, const Component& src, const CloneContext&)> copy;
    // The value as template JSON; empty when the field's codec cannot write (the round-trip tests name it).
    std::function<nlohmann::json(const Component&, const TemplateWriteContext&)> write;
    // The texts a template may give this field, for fields of a fixed vocabulary (enumeration names, mesh names).
    std::vector<std::string> choices;
};

namespace detail {
template <class T, class = void>
struct HasChoices : std::false_type {};
template <class T>
struct HasChoices<T, std::void_t<decltype(FieldCodec<T>::Choices())>> : std::true_type {};
}  // namespace detail

struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldInfo> fields;                       // base fields first
    [[nodiscard]] const FieldInfo* FindField(std::string_view fieldName) const;
};

template <class T>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    // Inherit the fields of an already registered base type.
    template <class B>
    ComponentTypeBuilder& Base();

    template <class M, class C>
    ComponentTypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        for (auto& f : type_.fields) {
            if (f.name == name) return *this;  // registering twice is harmless
        }
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](Component& c, const nlohmann::json& j, TemplateReadContext& ctx) {
            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        info.copy = [member](Component& dst, const Component& src, const CloneContext& ctx) {
            FieldCodec<M>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, ctx);
        };
        Describe<M>(info, [member](const T& c) -> const M& { return c.*member; });
        type_.fields.push_back(std::move(info));
        return *this;
    }

    // A field read and copied through accessors (for values kept behind setters).
    template <class V>
    ComponentTypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        FieldInfo info;
        info.name = std::move(name);
        info.read = [setter](Component& c, const nlohmann::json& j, TemplateReadContext& ctx) {
            Value value{};
            FieldCodec<Value>::Read(j, value, ctx);
            (static_cast<T&>(c).*setter)(value);
        };
        info.copy = [getter, setter](Component& dst, const Component& src, const CloneContext& ctx) {
            Value value{};
            FieldCodec<Value>::Copy(value, (static_cast<const T&>(src).*getter)(), ctx);
            (static_cast<T&>(dst).*setter)(value);
        };
        Describe<Value>(info, [getter](const T& c) { return (c.*getter)(); });
        type_.fields.push_back(std::move(info));
        return *this;
    }
    template <class V>
    ComponentTypeBuilder& Property(std::string name, const V& (T::*getter)() const, void (T::*setter)(const V&)) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [setter](Component& c, const nlohmann::json& j, TemplateReadContext& ctx) {
            V value{};
            FieldCodec<V>::Read(j, value, ctx);
            (static_cast<T&>(c).*setter)(value);
        };
        info.copy = [getter, setter](Component& dst, const Component& src, const CloneContext& ctx) {
            V value{};
            FieldCodec<V>::Copy(value, (static_cast<const T&>(src).*getter)(), ctx);
            (static_cast<T&>(dst).*setter)(value);
        };
        Describe<V>(info, [getter](const T& c) -> const V& { return (c.*getter)(); });
        type_.fields.push_back(std::move(info));
        return *this;
    }

private:
    // Writing back and the vocabulary, where the field's codec has them; `get` reads the value from a T.
    template <class V, class Get>
    static void Describe(FieldInfo& info, Get get) {
        if constexpr (detail::HasWrite<V>::value) {
            info.write = [get](const Component& c, const TemplateWriteContext& ctx) {
                return FieldCodec<V>::Write(get(static_cast<const T&>(c)), ctx);
            };
        }
        if constexpr (detail::HasChoices<V>::value) info.choices = FieldCodec<V>::Choices();
    }

    ComponentType& type_;
};

class ComponentRegistry {
public:
    // Register (or extend) a type. Registering again returns the same entry.
    template <class T>
    static ComponentTypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& type = Entry(name, std::type_index(typeid(T)));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            if (!type.create) type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return ComponentTypeBuilder<T>(type);
    }

    [[nodiscard]] static const ComponentType* Find(std::string_view name);
    [[nodiscard]] static const ComponentType* Find(std::type_index type);
    template <class T>
    [[nodiscard]] static const ComponentType* Find() {
        return Find(std::type_index(typeid(T)));
    }
    // Every registered type, by name.
    [[nodiscard]] static std::vector<const ComponentType*> AllTypes();

    // Clone an object tree into a scene (components by their registered fields; unregistered components are
    // left out with one log line). The clone is not woken; Scene::Instantiate wakes it.
    static GameObject& CloneTree(const GameObject& original, Scene& scene);

    // Build an object tree from template JSON into a scene (not woken). Throws TemplateError. The other templates
    // it names are added to `references` when given.
    static GameObject& BuildFromJson(const nlohmann::json& json, Scene& scene, const std::string& file,
                                     std::vector<TemplateReference>* references = nullptr);

private:
    static ComponentType& Entry(const std::string& name, std::type_index type);
};

template <class T>
template <class B>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    const ComponentType* base = ComponentRegistry::Find<B>();
    if (!base) throw std::logic_error("register the base component type first: " + std::string(typeid(B).name()));
    for (const auto& field : base->fields) {
        bool present = false;
        for (const auto& f : type_.fields) present = present || f.name == field.name;
        if (!present) type_.fields.push_back(field);
    }
    return *this;
}

}  // namespace engine
