#pragma once
// The daily features' part of the game scene: the daily gift popup, the login calendar and the packs screen with
// the supply pack; their start-up steps, the home side bar's buttons, the shop's coin cards as pooled components,
// and their developer view entries.

namespace engine {
class Scene;
}

// Registers the scene builder, the start-up steps, the components and the developer view's entries. Call once,
// after the home screen's registration and before the scene is built.
void RegisterDailyScreens();

// Builds the screens into the current scene's UI (the registered builder calls it; tests call it directly).
void BuildDailyScreens(engine::Scene& scene);
