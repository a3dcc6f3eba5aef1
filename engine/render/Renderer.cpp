#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::Renderer() : material_(std::make_shared<Material>()) {}

Material& Renderer::material() {
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetSharedMaterial(const std::shared_ptr<Material>& material) {
    material_ = material ? material : std::make_shared<Material>();
    ownMaterial_ = false;
}

void Renderer::SetMaterial(const std::shared_ptr<Material>& material) {
    material_ = material ? material : std::make_shared<Material>();
    ownMaterial_ = true;
}

bool Renderer::isVisible() const {
    const RenderSystem* system = gameObject().scene().FindSystem<RenderSystem>();
    return system && lastDrawnFrame_ >= 0 && lastDrawnFrame_ == system->LastRenderedFrame();
}

void Renderer::OnEnable() { gameObject().scene().GetSystem<RenderSystem>().AddRenderer(*this); }
void Renderer::OnDisable() {
    if (auto* system = gameObject().scene().FindSystem<RenderSystem>()) system->RemoveRenderer(*this);
}

}  // namespace engine
