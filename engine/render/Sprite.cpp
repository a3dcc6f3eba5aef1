/*
 * Builds sprites as shared objects that are const to their users, converts their pixel rectangles
 * into texture coordinates, and keeps a registry of them by name. Templates store just the name,
 * so reading one looks it up in that registry; a sprite must therefore be registered before a
 * template naming it is read. Clearing the registry drops its references only, and sprites held
 * elsewhere live on.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

#include <map>

namespace engine {

SpriteRef Sprite::Create(std::shared_ptr<Texture> texture, const RectInt& pixels, const Vector4& border,
                         std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->pixels_ = pixels;
    sprite->border_ = border;
    sprite->name_ = std::move(name);
    return sprite;
}

SpriteRef Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name, const Vector4& border) {
    // Measured before the next line moves `texture` away; a null texture gives an empty rectangle.
    const RectInt pixels{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    return Create(std::move(texture), pixels, border, std::move(name));
}

Rect Sprite::Uv() const {
    if (!texture_) return {0, 0, 1, 1};
    return texture_->UvRect(pixels_.x, pixels_.y, pixels_.width, pixels_.height);
}

Rect Sprite::InnerUv() const {
    if (!texture_) return {0, 0, 1, 1};
    // border: left, bottom, right, top; the texture's rows run downward, so the top border is next to y.
    const int left = static_cast<int>(border_.x), bottom = static_cast<int>(border_.y);
    const int right = static_cast<int>(border_.z), top = static_cast<int>(border_.w);
    // A 100 x 50 region at (10, 20) with borders left 4, bottom 6, right 8, top 2 gives an inner
    // region of 88 x 42 at (14, 22).
    return texture_->UvRect(pixels_.x + left, pixels_.y + top, pixels_.width - left - right,
                            pixels_.height - top - bottom);
}

namespace {
// std::less<> lets Find search with a string_view without building a std::string.
std::map<std::string, SpriteRef, std::less<>>& Registry() {
    static std::map<std::string, SpriteRef, std::less<>> registry;
    return registry;
}
}  // namespace

void Sprites::Register(const SpriteRef& sprite) {
    // Registering a name again replaces the entry; holders of the earlier sprite keep it.
    if (sprite) Registry()[sprite->name()] = sprite;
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
    // `value` is already null here, so an unknown name also clears any sprite set before; an empty
    // name does so without a log line.
    if (!value && !name.empty()) {
        Debug::LogError("sprite \"" + name + "\" not found (" + ctx.file + ", " + ctx.member + ")");
    }
}

}  // namespace engine
