#pragma once
// Builds the game's one scene: the launcher first (its creation step loads the save records and the tables), the
// game clock, then the objects of every subsystem that added a builder (cameras, canvases, managers, screens).
// When the launcher's creation step fails, nothing more is built: the executable shows
// GameLauncher::StartupError() and stops.

#include <functional>

namespace engine {
class Scene;
}

// Fills the start-up slots this subsystem owns (tables, asset lists, language, settings, the music after the
// splash); the executable calls it, and the registration of every subsystem above core, before the build.
void RegisterCoreStartup();

// Builds into `scene`, which becomes the current scene.
void BuildGameScene(engine::Scene& scene);

// Adds the objects of a subsystem to every later build, in the order added.
void AddSceneBuilder(std::function<void(engine::Scene&)> builder);
// Forgets every builder (tests).
void ClearSceneBuilders();
