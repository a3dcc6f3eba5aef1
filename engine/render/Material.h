#pragma once
// Materials: a shader plus named properties. The built-in shaders read "_TColor" (tint), "_TextureMap" (main
// texture, multiplied) and "_EmissionColor" (added light, for glowing shots and pickups); a material may carry any
// other named colour, texture or float for game code to read back.
//
// Renderers share one material between all copies of a template (sharedMaterial); Renderer::material() gives an
// object its own copy on first use, so one frozen monster can change colour alone.
//
// In templates a material is an object: { "shader": "Lit", "_TColor": "#3A8FE8", "_EmissionColor": [0,0,0,1],
// "_Glow": 0.5 } (colours as "#RRGGBB[AA]" or [r,g,b,a]; numbers are floats).

#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Texture;

// How a shader draws. Blending: Opaque writes depth; Transparent blends by alpha; Additive adds light.
enum class ShaderKind : std::uint8_t {
    Lit,       // soft directional light, sky/ground ambient and a rim, tinted and textured
    Unlit,     // flat colour times texture
    Ice,       // frozen look: cold lit colour with a bright frosted rim
    Particle,  // vertex colour times texture, alpha blended, no lighting (particles, lines, trails)
    Additive,  // the same, added onto what is behind
};
enum class BlendKind : std::uint8_t { Opaque, Transparent, Additive };

class Shader {
public:
    // The built-in shaders by name: "Lit" (also "Standard"), "Unlit", "Ice", "Particle", "Additive", and
    // "Lit/Transparent", "Unlit/Transparent" ("Particles/Additive" = "Additive"). Null for an unknown name.
    [[nodiscard]] static const Shader* Find(std::string_view name);
    // The default lit shader.
    [[nodiscard]] static const Shader* Default();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] ShaderKind kind() const { return kind_; }
    [[nodiscard]] BlendKind blend() const { return blend_; }
    // Draw order class: opaque 2000, transparent 3000 (drawn back to front).
    [[nodiscard]] int renderQueue() const { return blend_ == BlendKind::Opaque ? 2000 : 3000; }

    Shader(std::string name, ShaderKind kind, BlendKind blend) : name_(std::move(name)), kind_(kind), blend_(blend) {}

private:
    std::string name_;
    ShaderKind kind_;
    BlendKind blend_;
};

class Material {
public:
    static constexpr std::string_view colorProperty = "_TColor";
    static constexpr std::string_view textureProperty = "_TextureMap";
    static constexpr std::string_view emissionProperty = "_EmissionColor";

    explicit Material(const Shader* shader = nullptr);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    static std::shared_ptr<Material> Create(const Shader* shader = nullptr, Color color = Color::White());

    [[nodiscard]] const Shader& shader() const { return *shader_; }
    void SetShader(const Shader* shader);  // null keeps the default shader

    // Named properties. Reading a missing one gives the default (white, no texture, 0).
    void SetColor(std::string_view name, const Color& value);
    [[nodiscard]] Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
    [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] bool HasProperty(std::string_view name) const;

    // The main colour ("_TColor") and texture ("_TextureMap").
    [[nodiscard]] Color color() const { return GetColor(colorProperty); }
    void SetColor(const Color& value) { SetColor(colorProperty, value); }
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const { return GetTexture(textureProperty); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(textureProperty, std::move(value)); }

    std::string name;

private:
    using Value = std::variant<Color, std::shared_ptr<Texture>, float>;
    struct Property {
        std::string name;
        Value value;
    };
    friend struct FieldCodec<std::shared_ptr<Material>>;
    const Property* Find(std::string_view name) const;
    void Set(std::string_view name, Value value);

    const Shader* shader_;
    std::vector<Property> properties_;
};

// Templates: a shader by name ("Ice"); an unknown name fails the template.
template <>
struct FieldCodec<const Shader*> {
    static void Read(const nlohmann::json& j, const Shader*& value, TemplateReadContext& ctx);
    static void Copy(const Shader*& dst, const Shader* const& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const Shader* const& value, const TemplateWriteContext&) {
        return value ? nlohmann::json(value->name()) : nlohmann::json(nullptr);
    }
    static std::vector<std::string> Choices();
};

// Templates: a material object (see above). Clones of one template share its material.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<Material>& value, TemplateReadContext& ctx);
    static void Copy(std::shared_ptr<Material>& dst, const std::shared_ptr<Material>& src, const CloneContext&) {
        dst = src;
    }
    // The shader, the name and every property (a texture by its size: textures are set by code).
    static nlohmann::json Write(const std::shared_ptr<Material>& value, const TemplateWriteContext& ctx);
};

}  // namespace engine
