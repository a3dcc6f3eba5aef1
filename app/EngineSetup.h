#pragma once
// The executable's choice of renderer back-end for the game scene, over the engine's own scene set-up.

#include <string>

namespace engine {
class Scene;
}

namespace app {

// The scene's renderer: GL when a context is current (withGl), the null back-end otherwise; then the engine's
// scene set-up (engine::EngineSetup::SetUpScene). False, with `error`, when no GL device could be made.
bool SetUpRenderer(engine::Scene& scene, bool withGl, std::string& error);

}  // namespace app
