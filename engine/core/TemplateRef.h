#pragma once
// A template field that names another template by its asset path ("BulletPrefab/Bullet_Small"). Templates keep
// only the path; the named template is read when it is first asked for, so templates may name each other (a
// bullet that splits into bullets of its own kind, a monster that summons its own species).
//
//   struct SplitBullet : Behaviour { TemplateRef fragment; };
//   ComponentRegistry::Register<SplitBullet>("SplitBullet").Field("fragment", &SplitBullet::fragment);
//   { "type": "SplitBullet", "fragment": "BulletPrefab/Bullet_Small" }
//   if (const GameObject* t = fragment.Get()) ObjectPool::Spawn(*t, ...);

#include "engine/core/ComponentRegistry.h"

#include <string>
#include <string_view>

namespace engine {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] bool IsSet() const { return !path_.empty(); }
    // The template's own name (after the asset list): what its copies and its pool are named.
    [[nodiscard]] std::string_view name() const;

    // The dormant template tree (instantiate or spawn copies of it, never change it); null when no path is set or
    // the template is missing or broken (Templates::Get logs that once).
    [[nodiscard]] const GameObject* Get() const;

    bool operator==(const TemplateRef& other) const { return path_ == other.path_; }

    // "List/Name" with no empty part, or "" for none.
    [[nodiscard]] static bool IsValidPath(std::string_view path);

private:
    std::string path_;
    mutable Ref<const GameObject> cached_;  // follows a template read again (tests replace templates)
};

// Read as the path text (null or "" for none); every path read is recorded in the read's context.
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& value, TemplateReadContext& ctx);
    static void Copy(TemplateRef& dst, const TemplateRef& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const TemplateRef& value, const TemplateWriteContext&) {
        return value.IsSet() ? nlohmann::json(value.path()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
