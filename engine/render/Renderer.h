#pragma once
// Base of everything drawn in the world: a material and the switches every renderer shares. The renderer draws
// while it is enabled and its object is active; `isVisible` tells whether a camera drew it in the last frame.
//
// Materials: sharedMaterial() is the material assigned (the template's, shared by all its copies); material()
// gives this renderer its own copy the first time it is called and returns that copy from then on, so changing it
// affects this object alone. After that, sharedMaterial() also returns the copy.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class PassBuilder;

// The material a renderer draws with and whether it is the renderer's own copy. Cloning an object gives the clone
// its own copy of an own material and shares a shared one.
struct MaterialSlot {
    std::shared_ptr<Material> material;
    bool own = false;
};
template <>
struct FieldCodec<MaterialSlot> {
    static void Read(const nlohmann::json& j, MaterialSlot& value, TemplateReadContext& ctx);
    static void Copy(MaterialSlot& dst, const MaterialSlot& src, const CloneContext& ctx);
    static nlohmann::json Write(const MaterialSlot& value, const TemplateWriteContext& ctx) {
        return FieldCodec<std::shared_ptr<Material>>::Write(value.material, ctx);
    }
};

class Renderer : public Behaviour {
public:
    Renderer();

    [[nodiscard]] Material& material();
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return slot_.material; }
    void SetSharedMaterial(const std::shared_ptr<Material>& material);  // null: a plain white material
    // Assigns a material to this renderer alone (it is not copied).
    void SetMaterial(const std::shared_ptr<Material>& material);
    [[nodiscard]] bool HasOwnMaterial() const { return slot_.own; }

    bool castShadows = true;  // a soft blob on the ground under the object
    int sortingOrder = 0;     // among transparent things: lower draws first, before distance

    [[nodiscard]] bool isVisible() const;

    // Drawing, called by the render system for each camera that may see the renderer.
    [[nodiscard]] virtual Bounds worldBounds() const = 0;
    virtual void Collect(PassBuilder& pass) = 0;
    void MarkDrawn(std::int64_t frame) { lastDrawnFrame_ = frame; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderComponents();
    friend class RenderSystem;
    MaterialSlot slot_;
    std::int64_t lastDrawnFrame_ = -1;
    // Where the render system lists this renderer: among the drawn renderers, and among the stepped particle
    // systems or trails (a renderer is at most one of those). Checked against the list before use.
    std::size_t drawnSlot_ = static_cast<std::size_t>(-1);
    std::size_t steppedSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
