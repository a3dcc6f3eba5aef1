#pragma once
// Combat's part of the game scene: the follow camera's rig around the world camera (which then looks down the room
// at 55 degrees, orthographic, with the room's visible width on every screen shape) and the target registry.

namespace engine {
class Scene;
}

// Registers the scene builder above. Call once, after the foundation's, before the scene is built.
void RegisterCombatScene();

// Builds that part into `scene` (the registered builder calls it; tests call it directly).
void BuildCombatScene(engine::Scene& scene);
