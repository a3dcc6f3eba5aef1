/*
 * Keeps a fixed table of built-in shaders, and materials that pair one of them with a list of
 * named values. A material holds a plain pointer into that table and does not own its shader. The
 * typed setters go through Set and the getters through Find, so a name has one value of one type
 * at a time. The codecs at the end carry both to and from JSON, and reading a material builds it
 * through the same public setters that game code uses.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

#include <array>

namespace engine {

namespace {
// Built on the first call, so code running during static initialisation can already use it. The
// array is never resized, which keeps the pointers handed out by Find and Default valid. Order
// matters for the first entry, since Default returns index 0.
const std::array<Shader, 7>& BuiltinShaders() {
    static const std::array<Shader, 7> shaders{{
        Shader("Lit", ShaderKind::Lit, BlendKind::Opaque),
        Shader("Lit/Transparent", ShaderKind::Lit, BlendKind::Transparent),
        Shader("Unlit", ShaderKind::Unlit, BlendKind::Opaque),
        Shader("Unlit/Transparent", ShaderKind::Unlit, BlendKind::Transparent),
        Shader("Ice", ShaderKind::Ice, BlendKind::Opaque),
        Shader("Particle", ShaderKind::Particle, BlendKind::Transparent),
        Shader("Additive", ShaderKind::Additive, BlendKind::Additive),
    }};
    return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    // Aliases are replaced before the search, so the shader found carries its table name: a
    // template that says "Standard" is written back as "Lit".
    if (name == "Standard") name = "Lit";
    if (name == "Particles/Additive") name = "Additive";
    for (const Shader& shader : BuiltinShaders()) {
        if (shader.name() == name) return &shader;
    }
    return nullptr;
}

const Shader* Shader::Default() { return &BuiltinShaders()[0]; }

// Null becomes the default here and in SetShader, so shader_ is never null and shader() can
// dereference it unchecked.
Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::Default()) {}

std::shared_ptr<Material> Material::Create(const Shader* shader, Color color) {
    auto material = std::make_shared<Material>(shader);
    material->SetColor(color);
    return material;
}

void Material::SetShader(const Shader* shader) { shader_ = shader ? shader : Shader::Default(); }

const Material::Property* Material::Find(std::string_view propertyName) const {
    for (const Property& property : properties_) {
        if (property.name == propertyName) return &property;
    }
    return nullptr;
}

// Overwrites in place, even with another type, so names stay unique. After SetFloat("_TColor", 1)
// the colour is gone and GetColor returns white.
void Material::Set(std::string_view propertyName, Value value) {
    for (Property& property : properties_) {
        if (property.name == propertyName) {
            property.value = std::move(value);
            return;
        }
    }
    properties_.push_back({std::string(propertyName), std::move(value)});
}

void Material::SetColor(std::string_view propertyName, const Color& value) { Set(propertyName, value); }
void Material::SetTexture(std::string_view propertyName, std::shared_ptr<Texture> value) {
    Set(propertyName, std::move(value));
}
void Material::SetFloat(std::string_view propertyName, float value) { Set(propertyName, value); }

Color Material::GetColor(std::string_view propertyName) const {
    const Property* property = Find(propertyName);
    if (property) {
        if (const auto* c = std::get_if<Color>(&property->value)) return *c;
    }
    // An unset emission adds nothing; every other colour defaults to white.
    return propertyName == emissionProperty ? Color::Black() : Color::White();
}

// A value stored under this name as a colour or float counts as no texture.
std::shared_ptr<Texture> Material::GetTexture(std::string_view propertyName) const {
    const Property* property = Find(propertyName);
    if (property) {
        if (const auto* t = std::get_if<std::shared_ptr<Texture>>(&property->value)) return *t;
    }
    return nullptr;
}

float Material::GetFloat(std::string_view propertyName) const {
    const Property* property = Find(propertyName);
    if (property) {
        if (const auto* f = std::get_if<float>(&property->value)) return *f;
    }
    return 0.0f;
}

// Ignores the type and counts a stored null texture, so a true result does not mean that a
// particular getter will find a value.
bool Material::HasProperty(std::string_view propertyName) const { return Find(propertyName) != nullptr; }

void FieldCodec<const Shader*>::Read(const nlohmann::json& j, const Shader*& value, TemplateReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a shader name");
    value = Shader::Find(j.get<std::string>());
    if (!value) ctx.Fail("unknown shader \"" + j.get<std::string>() + "\"");
}

// Lists table names only; the aliases that Find accepts do not appear.
std::vector<std::string> FieldCodec<const Shader*>::Choices() {
    std::vector<std::string> names;
    for (const Shader& shader : BuiltinShaders()) names.push_back(shader.name());
    return names;
}

nlohmann::json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value,
                                                            const TemplateWriteContext& ctx) {
    // Read turns this null back into an empty pointer.
    if (!value) return nullptr;
    nlohmann::json object = {{"shader", value->shader().name()}, {"name", value->name}};
    for (const Material::Property& property : value->properties_) {
        if (const auto* color = std::get_if<Color>(&property.value)) {
            object[property.name] = FieldCodec<Color>::Write(*color, ctx);
        } else if (const auto* number = std::get_if<float>(&property.value)) {
            object[property.name] = *number;
        } else if (const auto& texture = std::get<std::shared_ptr<Texture>>(property.value)) {
            // Records only the size, so a 64 by 32 texture becomes "texture 64x32".
            object[property.name] =
                "texture " + std::to_string(texture->width()) + "x" + std::to_string(texture->height());
        } else {
            // Reached only by a null texture: colours and floats were handled above, so std::get
            // cannot throw there, and the pointer itself is the condition.
            object[property.name] = nullptr;
        }
    }
    return object;
}

void FieldCodec<std::shared_ptr<Material>>::Read(const nlohmann::json& j, std::shared_ptr<Material>& value,
                                                 TemplateReadContext& ctx) {
    if (j.is_null()) {
        value.reset();
        return;
    }
    if (!j.is_object()) ctx.Fail("expected a material object");
    // Filled separately and assigned at the end, so a material that value already shares with
    // other holders is left unchanged.
    auto material = std::make_shared<Material>();
    const std::string member = ctx.member;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Built from the saved copy each time so keys do not pile up: member "material" and key
        // "_Glow" give "material._Glow". The original is put back after the loop.
        ctx.member = member + "." + it.key();
        // These two keys must be matched before the type tests, which would take their strings for
        // colours.
        if (it.key() == "shader") {
            const Shader* shader = nullptr;
            FieldCodec<const Shader*>::Read(*it, shader, ctx);
            material->SetShader(shader);
        } else if (it.key() == "name") {
            FieldCodec<std::string>::Read(*it, material->name, ctx);
        } else if (it->is_number()) {
            material->SetFloat(it.key(), it->get<float>());
        } else if (it->is_string() || it->is_array()) {
            Color color;
            FieldCodec<Color>::Read(*it, color, ctx);
            material->SetColor(it.key(), color);
        } else {
            // Booleans, nulls and nested objects end up here.
            ctx.Fail("expected a colour or a number (textures are set by code)");
        }
    }
    ctx.member = member;
    value = std::move(material);
}

}  // namespace engine
