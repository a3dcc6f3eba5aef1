#pragma once
// Registers the audio components with the component registry (templates and cloning). Idempotent; the executable
// and tests call it once at start.
//
//   AudioSource: clip (a sound id, "sfx_12"), volume, loop, mute, playOnAwake,
//                output ({ "mixer": "Audio/Mixer", "group": "Music" })

namespace engine {

void RegisterAudioComponents();

}  // namespace engine
