#pragma once
// Registers the navigation components ("NavMeshSurface", "NavMeshAgent") with the component registry, after the
// physics ones. Idempotent; the app and tests call it before reading templates.

namespace engine {

void RegisterNavigationComponents();

}  // namespace engine
