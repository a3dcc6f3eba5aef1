/*
 * Turns a template path into its tree on demand and checks the path's form when a field is read
 * from JSON. Reading only records the path in the context; Get asks Templates for the tree when
 * the cached reference yields nothing.
 */
#include "engine/core/TemplateRef.h"

#include "engine/core/Templates.h"

namespace engine {

// The view points into path_, so it lasts only as long as this reference keeps its path.
std::string_view TemplateRef::name() const {
    const std::string_view path(path_);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

const GameObject* TemplateRef::Get() const {
    if (path_.empty()) return nullptr;
    if (const GameObject* cached = cached_.Get()) return cached;
    const GameObject* found = Templates::Get(path_);
    cached_ = Ref<const GameObject>(found);
    return found;
}

bool TemplateRef::IsValidPath(std::string_view path) {
    if (path.empty()) return true;
    if (path.find('/') == std::string_view::npos) return false;
    std::size_t start = 0;
    // With `<=` a trailing slash is caught: for "A/" start reaches 2, the size, and the empty last
    // part is refused. "A/B" ends with start at 4, past its size of 3.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& value, TemplateReadContext& ctx) {
    if (j.is_null()) {
        value = TemplateRef();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a template path \"List/Name\"");
    const std::string path = j.get<std::string>();
    if (!TemplateRef::IsValidPath(path)) ctx.Fail("\"" + path + "\" is not a template path \"List/Name\"");
    if (path.ends_with(".json")) ctx.Fail("a template path names no file type: \"" + path + "\"");
    value = TemplateRef(path);
    if (!path.empty()) ctx.templateReferences.push_back({ctx.member, path});
}

}  // namespace engine
