#pragma once
// The textures the UI draws with, kept as CPU bitmaps and named by a small id. Id 0 is "no texture": solid
// white, so an untextured quad shows its vertex colour. A renderer uploads a texture when its version changes
// (the glyph atlas grows in place and bumps the version). Main thread only; process-wide.

#include "engine/ui/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using TextureId = std::uint32_t;

class UITextures {
public:
    static constexpr TextureId None = 0;

    // A new texture holding the bitmap.
    static TextureId Create(Bitmap bitmap, std::string name);
    // Frees the texture; its id is never handed out again.
    static void Destroy(TextureId id);

    // Null for None and for unknown or destroyed ids.
    [[nodiscard]] static const Bitmap* Get(TextureId id);
    [[nodiscard]] static const std::string& Name(TextureId id);
    // Changes go through Edit, which bumps the version. Null for unknown ids.
    [[nodiscard]] static Bitmap* Edit(TextureId id);
    // 0 for unknown ids; grows with every Edit.
    [[nodiscard]] static std::uint64_t Version(TextureId id);
    [[nodiscard]] static std::size_t Count();
};

}  // namespace engine
