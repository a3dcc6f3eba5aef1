/*
 * Builds sprites, turns their pixel rectangles into texture coordinates and keeps one shared map
 * from name to sprite. Template fields are resolved through that map at the moment they are read,
 * so a sprite has to be registered before a template that names it; registering it later does not
 * fill in the field.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Debug.h"

#include <map>

namespace engine {

SpriteRef Sprite::Create(TextureId texture, const Rect& pixelRect, const Vector4& border, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = texture;
    sprite->pixelRect_ = pixelRect;
    sprite->border_ = border;
    sprite->name_ = std::move(name);
    return sprite;
}

SpriteRef Sprite::FromBitmap(Bitmap bitmap, std::string name, const Vector4& border) {
    // The size is read before the bitmap is moved into the texture. `name` is passed on without a
    // move there because the sprite still needs it.
    const Rect rect(0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    const TextureId texture = UITextures::Create(std::move(bitmap), name);
    return Create(texture, rect, border, std::move(name));
}

namespace {
Vector2 TextureSize(TextureId texture, const Rect& fallback) {
    if (const Bitmap* bitmap = UITextures::Get(texture)) {
        return {static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
    }
    // With no bitmap, the rect's far edges stand in for the texture size: a rect from x 10 to 40
    // gets u 0.25 to 1. The minimum of 1 keeps this fallback from causing a division by zero.
    return {std::max(1.0f, fallback.xMax()), std::max(1.0f, fallback.yMax())};
}
}  // namespace

Vector4 Sprite::Uv() const {
    const Vector2 size = TextureSize(texture_, pixelRect_);
    return {pixelRect_.x / size.x, pixelRect_.y / size.y, pixelRect_.xMax() / size.x, pixelRect_.yMax() / size.y};
}

Vector4 Sprite::InnerUv() const {
    // For a sprite covering a whole 100 x 50 texture, the border (10, 5, 20, 15) gives (0.1, 0.3,
    // 0.8, 0.9).
    const Vector2 size = TextureSize(texture_, pixelRect_);
    // border: left, bottom, right, top; rows run downward, so the top border is next to the rect's y.
    return {(pixelRect_.x + border_.x) / size.x, (pixelRect_.y + border_.w) / size.y,
            (pixelRect_.xMax() - border_.z) / size.x, (pixelRect_.yMax() - border_.y) / size.y};
}

namespace {
std::map<std::string, SpriteRef, std::less<>>& Registry() {
    static std::map<std::string, SpriteRef, std::less<>> registry;
    return registry;
}
}  // namespace

// A later sprite of the same name replaces the earlier one, which lives on in the references
// already handed out.
void Sprites::Register(const SpriteRef& sprite) {
    if (!sprite) return;
    Registry()[sprite->name()] = sprite;
}

SpriteRef Sprites::Find(std::string_view name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second;
}

void Sprites::Clear() { Registry().clear(); }

void FieldCodec<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& value, TemplateReadContext& ctx) {
    if (j.is_null()) {
        value.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sprite name");
    const std::string name = j.get<std::string>();
    value = Sprites::Find(name);
    if (!value && !name.empty()) Debug::LogError("sprite \"" + name + "\" not found (" + ctx.file + ", " + ctx.member + ")");
}

}  // namespace engine
