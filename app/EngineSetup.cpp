#include "app/EngineSetup.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRegistration.h"

namespace app {

namespace {

// A particle's step as a swept sphere through the physics world (triggers are not surfaces).
bool FindParticleContact(const engine::ParticleCast& cast, engine::ParticleCastHit& out) {
    const engine::Vector3 path = cast.to - cast.from;
    const float length = glm::length(path);
    if (length <= 0.0f) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(cast.from, cast.radius, path / length, hit, length, cast.layerMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
        return false;
    }
    engine::Collider* collider = hit.collider.Get();
    if (!collider) return false;
    out.object = &collider->gameObject();
    out.point = hit.point;
    out.normal = hit.normal;
    out.fraction = hit.distance / length;
    return true;
}

}  // namespace

void RegisterEngineComponents() {
    engine::RegisterNavigationComponents();  // with the physics components
    engine::RegisterRenderComponents();
    engine::RegisterAnimationComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUIComponents();
}

bool SetUpRenderer(engine::Scene& scene, bool withGl, std::string& error) {
    auto& renderer = scene.GetSystem<engine::RenderSystem>();
    if (withGl) {
        auto device = engine::CreateGlRenderDevice(&error);
        if (!device) return false;
        renderer.SetDevice(std::move(device));
    }
    renderer.SetParticleCollisionQuery(FindParticleContact);
    return true;
}

}  // namespace app
