#pragma once
// The chapter screens' part of the home screen: the chapter picker, the new-chapter screen and the milestone
// rewards, the new-chapter screen behind the run's way home, and their developer view entries.

// Builds them into the current scene's UI (the home screen's builder calls it).
void BuildChapterScreens();

// The milestone card's component and the developer view's entries. Call once, with the home screen's registration.
void RegisterChapterScreens();
