/*
 * A silent back-end that keeps only the time: each voice is a clip length and an elapsed count, so
 * sources still see sounds begin and end without a device. Start adds a voice, Advance ages them
 * all and drops the finished ones, and a voice is playing as long as it is in the map.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <unordered_map>

namespace engine {

namespace {

class NullAudioBackend final : public AudioBackend {
public:
    [[nodiscard]] std::string_view name() const override { return "null"; }

    int Start(const std::shared_ptr<const AudioClip>& clip, float, bool loop) override {
        if (!clip) return 0;
        // Numbers start at 1 because 0 tells the caller that nothing was started.
        const int voice = next_++;
        voices_[voice] = {clip->length(), 0.0f, loop};
        return voice;
    }
    void SetGain(int, float) override {}
    void Stop(int voice) override { voices_.erase(voice); }
    [[nodiscard]] bool IsPlaying(int voice) const override { return voices_.count(voice) != 0; }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(float seconds) override {
        if (paused_ || seconds <= 0.0f) return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            it->second.elapsed += seconds;
            // A clip of 1 second advanced by 0.4 three times reaches 1.2 and is dropped on the
            // third step. A looping voice stays until Stop.
            if (!it->second.loop && it->second.elapsed >= it->second.length) {
                // erase returns the next element, so the loop steps forward only in the other
                // branch.
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct Voice {
        float length;
        float elapsed;
        bool loop;
    };
    std::unordered_map<int, Voice> voices_;
    int next_ = 1;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
