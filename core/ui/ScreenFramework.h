#pragma once
// The foundation's part of the game scene: the world and UI cameras, the GameMaster, the UI root with the home
// background, the popup manager with its blocker, and the generic dialogs (splash, confirm, notice, message); and
// its start-up slots: the splash that runs the after-splash step, and the seconds the app spent away.

namespace engine {
class Scene;
}

// Registers the components of the game's widgets, the scene builder above, the start-up slots and the developer
// view's entries of the generic dialogs. Call once, before the scene is built.
void RegisterScreenFramework();

// Builds that part into `scene` (the registered builder calls it; tests call it directly).
void BuildScreenFramework(engine::Scene& scene);

// Registers the widgets with the component registry (templates and cloning). Idempotent.
void RegisterCoreUIComponents();
