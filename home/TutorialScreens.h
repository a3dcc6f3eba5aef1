#pragma once
// The tutorial's part of the home screen: its overlay over every screen, behind the foundation's tutorial slot and
// the chest screen's and the login calendar's close, and its developer view entry.

// Builds the overlay into the current scene's UI and fills the slots (the home screen's builder calls it).
void BuildTutorialScreens();

// The developer view's entry. Call once, with the home screen's registration.
void RegisterTutorialScreens();
