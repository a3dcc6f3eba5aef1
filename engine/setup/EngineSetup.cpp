/*
 * Registers the component types of the engine modules and connects the systems of a scene.
 * SetUpScene hands FindParticleContact to the render system, so a particle's step is answered by a
 * physics sphere cast.
 */
#include "engine/setup/EngineSetup.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIRegistration.h"

namespace engine {

namespace {

// A particle's step as a swept sphere through the physics world (triggers are not surfaces).
bool FindParticleContact(const ParticleCast& cast, ParticleCastHit& out) {
    const Vector3 path = cast.to - cast.from;
    const float length = glm::length(path);
    // A particle that did not move has no direction, and dividing by its zero length would give
    // NaN.
    if (length <= 0.0f) return false;
    RaycastHit hit;
    if (!Physics::SphereCast(cast.from, cast.radius, path / length, hit, length, cast.layerMask,
                             QueryTriggerInteraction::Ignore)) {
        return false;
    }
    Collider* collider = hit.collider.Get();
    // A contact must name an object, so a hit whose collider reference is empty counts as no
    // contact.
    if (!collider) return false;
    out.object = &collider->gameObject();
    out.point = hit.point;
    out.normal = hit.normal;
    // The share of the step covered before contact: distance 0.5 on a step of length 2 gives 0.25.
    out.fraction = hit.distance / length;
    return true;
}

}  // namespace

void EngineSetup::RegisterComponents() {
    RegisterNavigationComponents();  // with the physics components
    RegisterRenderComponents();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterUIComponents();
}

void EngineSetup::SetUpScene(Scene& scene) {
    scene.GetSystem<RenderSystem>().SetParticleCollisionQuery(FindParticleContact);
    // Called only so that the scene has the system; the returned reference is not needed.
    scene.GetSystem<DebugDraw>();
}

void EngineSetup::ShowDebugDrawing(Scene& scene) {
    auto& debug = scene.GetSystem<DebugDraw>();
    debug.SetEnabled(true);
    debug.showInScreenshots = true;
}

}  // namespace engine
