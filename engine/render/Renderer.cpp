/*
 * Joins a renderer to its scene's RenderSystem while it is enabled and manages the material slot,
 * whose `own` flag decides whether material() may hand out the current object or must copy it
 * first. The setters and the template reader put a fresh Material in place of null, because
 * material() dereferences the pointer unchecked. Visibility is worked out on demand by comparing
 * frame numbers.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer() { slot_.material = std::make_shared<Material>(); }

Material& Renderer::material() {
    if (!slot_.own) {
        slot_.material = std::make_shared<Material>(*slot_.material);
        slot_.own = true;
    }
    return *slot_.material;
}

void Renderer::SetSharedMaterial(const std::shared_ptr<Material>& material) {
    slot_.material = material ? material : std::make_shared<Material>();
    slot_.own = false;
}

void Renderer::SetMaterial(const std::shared_ptr<Material>& material) {
    slot_.material = material ? material : std::make_shared<Material>();
    // Owned without a copy: material() then returns this very object, so anyone else holding the
    // pointer sees the changes too.
    slot_.own = true;
}

bool Renderer::isVisible() const {
    const RenderSystem* system = gameObject().scene().FindSystem<RenderSystem>();
    // Both frame numbers start at -1, so without the >= 0 test a renderer never drawn would count
    // as visible before the first frame.
    return system && lastDrawnFrame_ >= 0 && lastDrawnFrame_ == system->LastRenderedFrame();
}

void Renderer::OnEnable() { gameObject().scene().GetSystem<RenderSystem>().AddRenderer(*this); }
void Renderer::OnDisable() {
    if (auto* system = gameObject().scene().FindSystem<RenderSystem>()) system->RemoveRenderer(*this);
}

void FieldCodec<MaterialSlot>::Read(const nlohmann::json& j, MaterialSlot& value, TemplateReadContext& ctx) {
    std::shared_ptr<Material> material;
    FieldCodec<std::shared_ptr<Material>>::Read(j, material, ctx);
    value.material = material ? material : std::make_shared<Material>();
    value.own = false;
}

void FieldCodec<MaterialSlot>::Copy(MaterialSlot& dst, const MaterialSlot& src, const CloneContext&) {
    dst.own = src.own;
    dst.material = src.own && src.material ? std::make_shared<Material>(*src.material) : src.material;
}

}  // namespace engine
