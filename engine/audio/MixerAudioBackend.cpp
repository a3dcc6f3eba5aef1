// The SDL2_mixer back-end: one mixer channel per voice; decoded sounds are kept per file while the back-end lives.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Also the length of owners_, so a channel number below this is a valid index there.
constexpr int channelCount = 32;

class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override {
        // When Open failed or was not called, there are no channels or sounds to release.
        if (!opened_) return;
        // Channels are halted before their chunks are freed, and the chunks are freed while the
        // mixer is still open.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(channelCount);
        // 0 marks a channel that has had no voice yet; real voices start at 1.
        owners_.assign(channelCount, 0);
        opened_ = true;
        return true;
    }

    [[nodiscard]] std::string_view name() const override { return "SDL2_mixer"; }

    int Start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override {
        if (!clip) return 0;
        Mix_Chunk* chunk = ChunkFor(*clip);
        if (!chunk) return 0;
        // Channel -1 asks for the first free one. The loop argument counts repeats: -1 repeats
        // without end, 0 plays once.
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= channelCount) return 0;  // every channel busy: the sound is dropped
        const int voice = next_++;
        // Overwrites the number of the voice that had this channel before, which from now on
        // counts as finished.
        owners_[static_cast<std::size_t>(channel)] = voice;
        // A channel keeps the volume of its last sound, so it is set for each new one.
        Mix_Volume(channel, Volume(gain));
        // Mix_Pause(-1) reached only the channels active at that time, so a sound started during
        // the pause must be held by itself.
        if (paused_) Mix_Pause(channel);
        return voice;
    }

    void SetGain(int voice, float gain) override {
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, Volume(gain));
    }

    void Stop(int voice) override {
        // owners_ keeps the number; Mix_Playing then reports the channel as idle, and ChannelOf
        // answers -1.
        if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    }

    [[nodiscard]] bool IsPlaying(int voice) const override { return ChannelOf(voice) >= 0; }

    void SetPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

    void Advance(float) override {}

private:
    static int Volume(float gain) {
        // Maps 0..1 to the mixer's whole steps, 0 to 128: a gain of 0.5 gives 64, and 1.7 is held
        // at 128.
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // The channel still playing this voice (a finished channel may have been given to a newer voice).
    [[nodiscard]] int ChannelOf(int voice) const {
        // Without this test, voice 0 would match a channel that has not been used.
        if (voice <= 0) return -1;
        for (int c = 0; c < channelCount; ++c) {
            // Mix_Playing also answers true for a paused channel, so a voice held by the pause
            // still counts as playing.
            if (owners_[static_cast<std::size_t>(c)] == voice) return Mix_Playing(c) ? c : -1;
        }
        return -1;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (clip.file().empty()) return nullptr;  // a clip without a file sounds like nothing
        const std::string path = clip.file().string();
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) Debug::LogError("Audio: cannot decode " + path + ": " + Mix_GetError());
        // A failed load is stored as null too, so a broken file is tried and logged once, not at
        // each start.
        chunks_[path] = chunk;
        return chunk;
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> owners_;  // voice on each channel
    int next_ = 1;
    bool paused_ = false;
    bool opened_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error) {
    auto backend = std::make_unique<MixerAudioBackend>();
    std::string reason;
    if (!backend->Open(reason)) {
        if (error) *error = "no audio device: " + reason;
        return nullptr;
    }
    return backend;
}

}  // namespace engine
