#pragma once
// The run's screens in the game scene: the battle page with its manager (on the home layer, for the home pager to
// host), the in-run screens and popups, the start-up slot of the battle page, and the developer view's entries with
// sample contents.

namespace engine {
class Scene;
}

// Registers the scene builder below, the battle page's start-up slot and the developer view's entries. Called by
// RegisterRun.
void RegisterRunScreens();

// Builds the screens into `scene` (the registered builder calls it; tests call it directly).
void BuildRunScreens(engine::Scene& scene);
