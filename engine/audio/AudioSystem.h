#pragma once
// The scene's sound (scene.GetSystem<AudioSystem>()): owns the back-end (null until UseMixer succeeds or one is
// set), keeps the sources, applies the listener's pause and volume and each source's gain every frame, and lets
// the null back-end's clock run in real time.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene);
    ~AudioSystem() override;

    // The sound card through SDL2_mixer; false (and the null back-end stays) when no device opens.
    bool UseMixer(std::string* error = nullptr);
    void SetBackend(std::unique_ptr<AudioBackend> backend);  // null: the null back-end
    [[nodiscard]] AudioBackend& backend() const { return *backend_; }

    void AfterUpdate() override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
};

}  // namespace engine
