#pragma once
// The audio data an AudioManager reads at creation, for tests: an empty audio list (tests add their own clips)
// and a mixer with the two channel groups and their exposed volume parameters.

#include "ConfigTestSupport.h"

inline void WriteTestAudioData(const testing_support::TempDataDir& data) {
    data.WriteFile("Audio/AudioList.json", R"({"music": [], "sound": []})");
    data.WriteFile("Audio/Mixer.json", R"({"groups": [{"name": "Music"}, {"name": "Sound"}],
        "exposed": [{"name": "musicVolumeParameter", "group": "Music"},
                    {"name": "soundVolumeParameter", "group": "Sound"}]})");
}
