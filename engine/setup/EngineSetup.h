#pragma once
// The engine's modules joined for a scene, the same way for the game and for tests: every engine component type
// registered for templates, particles colliding with the physics world's colliders, and the debug drawing ready to
// be switched on (DebugDraw: the developer key F3, or ShowDebugDrawing).

namespace engine {

class Scene;

class EngineSetup {
public:
    // Every engine component type, so templates can name them (registering again is harmless).
    static void RegisterComponents();
    // Joins the scene's systems: particle collisions through physics, debug drawing (off).
    static void SetUpScene(Scene& scene);
    // Debug drawing on, and in screenshots too (the executable's --debug-draw).
    static void ShowDebugDrawing(Scene& scene);
};

}  // namespace engine
