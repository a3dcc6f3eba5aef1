#pragma once
// A sound by id ("music_1", "sfx_12"): the file data/Audio/<id>.ogg, or .wav when there is no .ogg. Its length is
// read from the file itself (WAV header, Ogg Vorbis stream), so it is known with the null back-end too. Clips are
// read once and shared; the back-end decodes the sound when it first plays it.

#include "engine/core/ComponentRegistry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AudioClip {
public:
    // The clip of an id; null (with one log line naming the id) when neither file exists or it cannot be read.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(std::string_view id);
    // A clip with no file (tests, tools): plays silence for its length.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds);
    static void ClearCache();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }                     // seconds
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }  // empty for a clip without a file

    // Length in seconds of a WAV or Ogg Vorbis file; none when the file is not one or is damaged.
    [[nodiscard]] static std::optional<float> ReadLength(const std::filesystem::path& file);

    AudioClip(std::string name, std::filesystem::path file, float length)
        : name_(std::move(name)), file_(std::move(file)), length_(length) {}

private:
    std::string name_;
    std::filesystem::path file_;
    float length_;
};

// Templates: a clip by id ("sfx_12"); a missing clip is logged and left empty.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<const AudioClip>& value, TemplateReadContext& ctx);
    static void Copy(std::shared_ptr<const AudioClip>& dst, const std::shared_ptr<const AudioClip>& src,
                     const CloneContext&) {
        dst = src;
    }
    static nlohmann::json Write(const std::shared_ptr<const AudioClip>& value, const TemplateWriteContext&) {
        return value ? nlohmann::json(value->name()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
