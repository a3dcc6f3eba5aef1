#pragma once
// Progression's part of the game scene and of start-up: the wallet, talent and equipment managers with their pages,
// the currency bar, the fly-in, and the progression popups; the managers' start-up slots; the wallet behind the
// foundation's gem slots; the developer view's entries of every progression screen.

namespace engine {
class Scene;
}

// Registers the scene builder, the start-up slots, the wallet hooks and the developer view's entries. Call once,
// after the screen framework's registration and before the scene is built.
void RegisterProgression();

// Builds that part into `scene` (the registered builder calls it; tests call it directly).
void BuildProgression(engine::Scene& scene);
