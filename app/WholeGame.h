#pragma once
// Every part of the game registered once, in the order the game scene is built from them: the component types, the
// start-up steps, the screens and the scene builders of each subsystem (with the developer tools in builds that
// have them). The game process calls it with the desktop's service back-ends; tests that build the whole game scene
// call it without them, since those write to the save folder and show system notices.

namespace app {

enum class PlatformServices {
    Desktop,  // adverts, analytics, reminders and the social back-end of the desktop build
    None,
};

void RegisterWholeGame(PlatformServices services);

}  // namespace app
