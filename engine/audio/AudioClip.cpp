/*
 * Turns a sound id into a shared clip and works out its duration from the file's bytes, without
 * decoding the audio. Load checks the cache, resolves a file and hands it to ReadLength, which
 * picks the WAV or Ogg parser by the leading bytes, not by the extension. Templates reach the same
 * path through the field codec.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Debug.h"
#include "engine/platform/Resources.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> cache;
    return cache;
}

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::optional<float> WavLength(const std::vector<unsigned char>& d) {
    // RIFF chunks: "fmt " gives the byte rate, "data" the byte count.
    std::uint32_t byteRate = 0;
    // Skips the 12-byte RIFF/WAVE header. Each chunk is a 4-byte id, a 4-byte little-endian size,
    // then its body.
    std::size_t at = 12;
    while (at + 8 <= d.size()) {
        const std::uint32_t size = Le32(&d[at + 4]);
        if (std::memcmp(&d[at], "fmt ", 4) == 0 && at + 8 + 12 <= d.size()) byteRate = Le32(&d[at + 8 + 8]);
        if (std::memcmp(&d[at], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // Bounds the declared size by the bytes present, so a truncated file yields the length
            // of what is there. For example, 352800 bytes at 176400 per second give 2 s.
            const std::size_t available = d.size() - (at + 8);
            return static_cast<float>(std::min<std::size_t>(size, available)) / static_cast<float>(byteRate);
        }
        // Chunk bodies are padded to an even size: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<float> OggVorbisLength(const std::vector<unsigned char>& d) {
    // The identification header holds the sample rate; the last page's granule position is the sample count.
    const unsigned char id[7] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    std::uint32_t rate = 0;
    // Looks only at the first 4096 offsets. The rate sits 12 bytes into the packet, after the
    // 7-byte id, the version and the channel count.
    for (std::size_t i = 0; i + 16 <= d.size() && i < 4096; ++i) {
        if (std::memcmp(&d[i], id, 7) == 0) {
            rate = Le32(&d[i + 12]);
            break;
        }
    }
    if (rate == 0) return std::nullopt;
    // Scans backwards, so the first hit is the last page that carries a sample count; 96000
    // samples at 48000 Hz give 2 s.
    for (std::size_t i = d.size() >= 27 ? d.size() - 27 : 0; i-- > 0;) {
        if (std::memcmp(&d[i], "OggS", 4) != 0 || i + 14 > d.size()) continue;
        std::uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | d[i + 6 + static_cast<std::size_t>(b)];
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> AudioClip::ReadLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 && std::memcmp(&data[8], "WAVE", 4) == 0) {
        return WavLength(data);
    }
    if (data.size() >= 4 && std::memcmp(data.data(), "OggS", 4) == 0) return OggVorbisLength(data);
    return std::nullopt;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view id) {
    auto& cache = Cache();
    const std::string key(id);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::optional<std::filesystem::path> file;
    for (const char* extension : {".ogg", ".wav"}) {
        if ((file = Resources::Resolve("Audio/" + key + extension))) break;
    }
    if (!file) {
        Debug::LogError("AudioClip: no sound \"" + key + "\" (data/Audio/" + key + ".ogg or .wav)");
    } else if (const auto length = ReadLength(*file)) {
        clip = std::make_shared<const AudioClip>(key, *file, *length);
    } else {
        Debug::LogError("AudioClip: " + file->string() + " is not a readable WAV or Ogg Vorbis file");
    }
    // A failure is cached as null too, so the error is logged once and a file added later is seen
    // only after ClearCache.
    cache[key] = clip;
    return clip;
}

// Not entered in the cache, so Load does not return it; a negative length becomes 0.
std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), std::filesystem::path(), std::max(0.0f, lengthSeconds));
}

void AudioClip::ClearCache() { Cache().clear(); }

void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& j,
                                                        std::shared_ptr<const AudioClip>& value,
                                                        TemplateReadContext& ctx) {
    if (j.is_null()) {
        value.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound id");
    value = AudioClip::Load(j.get<std::string>());
}

}  // namespace engine
