#pragma once
// The reward card and popup's part of the game scene: the popup under the dialogs' layer, the components that
// pooled cards are cloned through, and the developer view's entry of the popup.

namespace engine {
class Scene;
}

// Registers the scene builder, the components and the developer view's entry. Call once, after the screen
// framework's registration and before the scene is built.
void RegisterRewardScreens();

// Builds the popup into the current scene's UI (the registered builder calls it; tests call it directly).
void BuildRewardScreens(engine::Scene& scene);
