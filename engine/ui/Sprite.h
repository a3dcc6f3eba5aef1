#pragma once
// A sprite: a rectangle of a UI texture, with an optional nine-slice border. One texture pixel is one canvas
// unit. Sprites are shared, immutable values; the Sprites registry names them for code and templates.

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UITextures.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite {
public:
    // `pixelRect` is in texture pixels from the top-left corner of the bitmap; `border` is the nine-slice border
    // in pixels (left, bottom, right, top).
    [[nodiscard]] static std::shared_ptr<const Sprite> Create(TextureId texture, const Rect& pixelRect,
                                                              const Vector4& border, std::string name);
    // A new texture holding the bitmap, and a sprite covering all of it.
    [[nodiscard]] static std::shared_ptr<const Sprite> FromBitmap(Bitmap bitmap, std::string name,
                                                                  const Vector4& border = Vector4(0));

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] TextureId texture() const { return texture_; }
    [[nodiscard]] const Rect& pixelRect() const { return pixelRect_; }
    [[nodiscard]] const Vector4& border() const { return border_; }
    [[nodiscard]] bool HasBorder() const { return border_ != Vector4(0); }
    // Size in canvas units (= pixels).
    [[nodiscard]] Vector2 size() const { return pixelRect_.size(); }
    // Texture coordinates of the sprite's corners: (u left, v top, u right, v bottom); v = 0 is the first row.
    [[nodiscard]] Vector4 Uv() const;
    // The same for the inner rectangle of the nine-slice border.
    [[nodiscard]] Vector4 InnerUv() const;

private:
    std::string name_;
    TextureId texture_ = UITextures::None;
    Rect pixelRect_;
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
};

}  // namespace engine
