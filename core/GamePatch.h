#pragma once
// Migrations of saves made by older versions. FixTutorialForOldUser unlocks the equipment and talent pages for
// players whose profile predates the marker "fix_tutorial_1.0.4"; a fresh install stores the marker instead.

class GamePatch {
public:
    static void Init();  // runs every migration
    static void FixTutorialForOldUser();

    static constexpr const char* tutorialMarkerKey = "fix_tutorial_1.0.4";
};
