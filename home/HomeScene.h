#pragma once
// Home's part of the game scene: the home screen with its pager and taskbar, hosting the pages the other
// subsystems built (talents, equipment, hero) and a placeholder for the battle page until the run's page exists;
// the home pager behind the foundation's page slots; the developer view's home entries.

namespace engine {
class Scene;
}

// Registers the scene builder and the developer view's entries. Call once, after progression's registration (the
// pages it hosts are built first) and before the scene is built.
void RegisterHome();

// Builds that part into `scene` (the registered builder calls it; tests call it directly).
void BuildHome(engine::Scene& scene);
