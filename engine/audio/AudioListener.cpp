/*
 * Keeps one pause flag and one master volume for the whole process; a volume of 1.5 is stored as
 * 1.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

namespace engine {

namespace {
bool paused = false;
float masterVolume = 1.0f;
}  // namespace

bool AudioListener::pause() { return paused; }
void AudioListener::SetPause(bool value) { paused = value; }
float AudioListener::volume() { return masterVolume; }
void AudioListener::SetVolume(float value) { masterVolume = std::clamp(value, 0.0f, 1.0f); }

}  // namespace engine
