#pragma once
// The run's part of the game scene and of start-up: the run manager with its room, hero and monster templates,
// combat's slots filled from the run (live monsters, hit sound and effects, run state), the run manager's
// start-up slot (the tutorial run at first launch).

namespace engine {
class Scene;
}

// Registers the components, the scene builder and the start-up slot, and the run's screens (run/ui/RunScreensScene).
// Call once, after progression's, before the scene is built.
void RegisterRun();

// Builds that part into `scene` (the registered builder calls it; tests call it directly).
void BuildRun(engine::Scene& scene);

// Shows or hides the home backdrop, which gives way to the room during a run (the run's default for
// LevelManager::showHomeScreens; the home screen adds its pager to it).
void ShowHomeBackdrop(bool shown);
