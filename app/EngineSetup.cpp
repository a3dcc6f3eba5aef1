/*
 * Gives the scene's render system a GL device when one is wanted, then runs the engine's scene
 * set-up; a failed device returns false before that set-up starts.
 */
#include "app/EngineSetup.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/setup/EngineSetup.h"

namespace app {

bool SetUpRenderer(engine::Scene& scene, bool withGl, std::string& error) {
    auto& renderer = scene.GetSystem<engine::RenderSystem>();
    if (withGl) {
        auto device = engine::CreateGlRenderDevice(&error);
        if (!device) return false;
        renderer.SetDevice(std::move(device));
    }
    engine::EngineSetup::SetUpScene(scene);
    return true;
}

}  // namespace app
