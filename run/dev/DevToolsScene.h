#pragma once
// The developer tools' part of the game scene (developer builds only): the room editor with its screen, the
// sandbox, the cheat keys and the developer menu, and their developer view entries.

namespace engine {
class Scene;
}

// Registers the scene builder and the developer view entries ("DevToolsUIScreen", "MapCreatorUIScreen",
// "CreativeManager"). Call once, after the run's, before the scene is built.
void RegisterDevTools();

// Builds that part into `scene` (the registered builder calls it; tests call it directly).
void BuildDevTools(engine::Scene& scene);

// The developer menu over the home screen once start-up's first frame has run (`--dev-tools`); false when the menu
// is not in the scene.
bool OpenDevToolsMenu();
