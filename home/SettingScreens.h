#pragma once
// The settings' part of the home screen: the settings panel on the battle page, the language picker and the
// rating prompt, the rating prompt behind the shop's and the run's slots, and their developer view entries.

class MainUIScreen;

// Builds them into the current scene's UI (the home screen's builder calls it).
void BuildSettingScreens(MainUIScreen& home);

// The developer view's entries. Call once, with the home screen's registration.
void RegisterSettingScreens();
