/*
 * Supplies a back-end that draws nothing, and keeps two lists of the ids of destroyed textures and
 * meshes, filled by the Notify functions and emptied by the Take functions.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

class NullRenderDevice final : public RenderDevice {
public:
    [[nodiscard]] std::string_view name() const override { return "null"; }
    [[nodiscard]] bool DrawsPixels() const override { return false; }
    void DrawFrame(const FrameData&, bool) override {}
    // Clears the caller's buffer as well as failing, so pixels from an earlier read cannot pass
    // for a new picture.
    [[nodiscard]] bool ReadPixels(std::vector<std::uint8_t>& rgba) override {
        rgba.clear();
        return false;
    }
};

// Never freed: textures and meshes held in statics are destroyed at exit, in any order relative to these lists.
std::vector<std::uint64_t>& DestroyedTextures() {
    static auto* ids = new std::vector<std::uint64_t>();
    return *ids;
}
std::vector<std::uint64_t>& DestroyedMeshes() {
    static auto* ids = new std::vector<std::uint64_t>();
    return *ids;
}

}  // namespace

std::unique_ptr<RenderDevice> CreateNullRenderDevice() { return std::make_unique<NullRenderDevice>(); }

namespace detail {
void NotifyTextureDestroyed(std::uint64_t textureId) { DestroyedTextures().push_back(textureId); }
// The exchange hands over the whole list and leaves an empty one, so an id is returned once.
std::vector<std::uint64_t> TakeDestroyedTextures() { return std::exchange(DestroyedTextures(), {}); }
void NotifyMeshDestroyed(std::uint64_t meshId) { DestroyedMeshes().push_back(meshId); }
std::vector<std::uint64_t> TakeDestroyedMeshes() { return std::exchange(DestroyedMeshes(), {}); }
}  // namespace detail

}  // namespace engine
