#pragma once
// The service integrations' part of start-up: the notifications in the launcher's creation step, and the scene's
// advert manager, analytics controller and social start-up. The executable calls this before building the scene.

namespace engine {
class Scene;
}

void RegisterServicesStartup();

// Adds the service objects to `scene` (the registered scene builder calls it; tests call it directly).
void BuildServices(engine::Scene& scene);
