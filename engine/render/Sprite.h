#pragma once
// A sprite: a rectangle of a texture, with an optional nine-slice border. One texture pixel is one canvas unit.
// Sprites are shared, immutable values; the Sprites registry names them for code and templates.

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite {
public:
    // `pixels` is the region of the texture, from its top-left corner (as Texture::SetRegion counts); `border` is
    // the nine-slice border in pixels (left, bottom, right, top).
    [[nodiscard]] static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, const RectInt& pixels,
                                                              const Vector4& border, std::string name);
    // A sprite covering the whole texture.
    [[nodiscard]] static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name,
                                                                   const Vector4& border = Vector4(0));

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const Texture* texture() const { return texture_.get(); }
    [[nodiscard]] const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    [[nodiscard]] const RectInt& pixelRect() const { return pixels_; }
    [[nodiscard]] const Vector4& border() const { return border_; }
    [[nodiscard]] bool HasBorder() const { return border_ != Vector4(0); }
    // Size in canvas units (= pixels).
    [[nodiscard]] Vector2 size() const {
        return {static_cast<float>(pixels_.width), static_cast<float>(pixels_.height)};
    }
    // Texture coordinates of the sprite and of the inside of its border ((0, 0) = the texture's bottom left).
    [[nodiscard]] Rect Uv() const;
    [[nodiscard]] Rect InnerUv() const;

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    RectInt pixels_;
    Vector4 border_{0};
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Sprites by name, so code and templates can refer to art by the names the asset lists use.
class Sprites {
public:
    static void Register(const SpriteRef& sprite);
    [[nodiscard]] static SpriteRef Find(std::string_view name);
    static void Clear();
};

// Templates name a sprite ("IconCurrencyUI_Gem"); an unknown name logs one line and leaves no sprite.
template <>
struct FieldCodec<SpriteRef> {
    static void Read(const nlohmann::json& j, SpriteRef& value, TemplateReadContext& ctx);
    static void Copy(SpriteRef& dst, const SpriteRef& src, const CloneContext&) { dst = src; }
    static nlohmann::json Write(const SpriteRef& value, const TemplateWriteContext&) {
        return value ? nlohmann::json(value->name()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
