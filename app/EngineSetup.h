#pragma once
// The engine services the game scene runs on, joined together: component types for templates, the renderer's
// back-end, and particles colliding through the physics world.

#include <string>

namespace engine {
class Scene;
}

namespace app {

// Every engine component type, so templates can name them.
void RegisterEngineComponents();

// The scene's renderer: GL when a context is current (withGl), the null back-end otherwise. False, with `error`,
// when no GL device could be made.
bool SetUpRenderer(engine::Scene& scene, bool withGl, std::string& error);

}  // namespace app
