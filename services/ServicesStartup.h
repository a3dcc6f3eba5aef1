#pragma once
// The service integrations' part of start-up. The desktop back-ends are installed (their settings read from the
// command line and "settings.json": "ads" off|instant|normal, "adsSeconds", "adsAppKey"); the notifications start
// in the launcher's creation step; the scene gets the advert manager, the analytics controller and the social
// start-up; the advert screen joins the developer view. The executable calls this before building the scene.

#include <string>

namespace engine {
class Scene;
}

void RegisterServicesStartup();

// The desktop back-ends of every SDK, as the settings ask.
void InstallDesktopServices();

// Adds the service objects to `scene` (the registered scene builder calls it; tests call it directly).
void BuildServices(engine::Scene& scene);

// Setting names.
namespace ServiceSettings {
constexpr const char* ads = "ads";                // "off", "instant" or "normal" (default)
constexpr const char* adsSeconds = "adsSeconds";  // countdown of a normal advert, 0 to 60 (default 5)
}  // namespace ServiceSettings
