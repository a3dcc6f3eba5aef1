/*
 * Checks sound from file to voice: finding clips and reading their length, playing them through
 * sources, and setting their loudness through the listener and mixer groups. Each test gets its
 * own data folder with small generated sound files, so no real assets are needed. A source asks
 * the scene's AudioSystem to play, the system passes this to its back-end, and scene.Frame moves
 * both along. Where gains matter, the back-end is replaced by one that records them. Listener
 * state, the clip cache and the data folder are shared by the whole process, so the fixture resets
 * them around each test.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit tone of the given length.
void WriteWav(const fs::path& path, float seconds, int rate = 22050) {
    // For example, 0.5 s at 22050 Hz gives 11025 samples, which is 22050 bytes of data.
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes in the machine's own order, which matches the little-endian WAV format only
    // on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // samples.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Goes through a signed type first, as converting a negative floating-point value straight
        // to an unsigned type is undefined.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.05))));
    }
}

// Just enough of an Ogg Vorbis stream for its length: the identification header and a last page.
void WriteOggShell(const fs::path& path, std::uint32_t rate, std::uint64_t samples) {
    // The first page: the flag 2 marks the start of the stream, and the eight zeros after it are
    // the sample position.
    std::vector<unsigned char> bytes = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // A page header of 27 bytes plus a table of one segment makes 28, so the identification packet
    // starts right here.
    bytes.resize(28, 0);
    const unsigned char id[7] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    bytes.insert(bytes.end(), id, id + 7);
    bytes.insert(bytes.end(), {0, 0, 0, 0, 1});  // version, one channel
    // Lowest byte first, as Ogg and Vorbis store numbers: 44100 is 0xAC44 and gives 44 AC 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(rate >> (8 * i)));
    bytes.resize(bytes.size() + 40, 0);
    const std::size_t last = bytes.size();
    // The flag 4 marks the last page. Its position field holds the total number of samples, and
    // dividing that by the rate gives the length: 132300 / 44100 is 3 s.
    bytes.insert(bytes.end(), {'O', 'g', 'g', 'S', 0, 4});
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<unsigned char>(samples >> (8 * i)));
    bytes.resize(last + 40, 0);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Remembers what each voice was told, and plays like the null back-end.
class RecordingBackend final : public AudioBackend {
public:
    struct Voice {
        float length, elapsed = 0, gain;
        bool loop;
    };
    // Ordered by voice number, and numbers only grow, so begin() is the oldest voice still playing
    // and rbegin() the newest. The tests rely on this.
    std::map<int, Voice> voices;
    bool paused = false;
    [[nodiscard]] std::string_view name() const override { return "recording"; }
    int Start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override {
        voices[next] = {clip->length(), 0, gain, loop};
        return next++;
    }
    // at() throws for a voice that has ended or was stopped, so a gain sent to a dead voice shows
    // up as a failure.
    void SetGain(int voice, float gain) override { voices.at(voice).gain = gain; }
    void Stop(int voice) override { voices.erase(voice); }
    [[nodiscard]] bool IsPlaying(int voice) const override { return voices.count(voice) != 0; }
    void SetPaused(bool p) override { paused = p; }
    // Paused time does not count towards a voice's length. A voice is dropped once it has played
    // its full length, unless it loops, and IsPlaying is then false for it.
    void Advance(float seconds) override {
        if (paused) return;
        for (auto& [id, v] : voices) v.elapsed += seconds;
        std::erase_if(voices, [](const auto& v) { return !v.second.loop && v.second.elapsed >= v.second.length; });
    }
    int next = 1;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1);
        RegisterAudioComponents();
        previousData = Resources::DataDir();
        // A folder named after the test keeps the files of one test out of another.
        dir = fs::path(STILLSHOT_TEST_OUTPUT_DIR) / "audio" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir / "Audio");
        Resources::SetDataDir(dir);
        // Several tests use the same clip ids, so a clip cached from another folder must not be
        // returned here.
        AudioClip::ClearCache();
        WriteWav(dir / "Audio" / "sfx_1.wav", 0.5f);
        WriteWav(dir / "Audio" / "music_1.wav", 2.0f);
    }
    void TearDown() override {
        AudioClip::ClearCache();
        Resources::SetDataDir(previousData);
        AudioListener::SetPause(false);
    }
    // The added 0.5 rounds to the nearest number of frames, so Run(1.1f) is 55 frames of 0.02 s.
    void Run(float seconds, float step = 0.02f) {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i) scene.Frame(step);
    }
    AudioSource& Source() { return scene.CreateGameObject("AudioSource").AddComponent<AudioSource>(); }

    fs::path previousData;
    fs::path dir;
    Scene scene;
};

TEST_F(AudioTest, ClipsAreFoundByIdWithTheirLength) {
    WriteOggShell(dir / "Audio" / "music_2.ogg", 44100, 44100 * 3);
    WriteWav(dir / "Audio" / "music_2.wav", 1.0f);  // the .ogg wins
    const auto sfx = AudioClip::Load("sfx_1");
    ASSERT_NE(sfx, nullptr);
    EXPECT_NEAR(sfx->length(), 0.5f, 1e-3f);
    const auto music = AudioClip::Load("music_2");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->file().extension(), ".ogg");
    // The two files differ in length, so 3 s also shows that the .ogg was the one measured.
    EXPECT_NEAR(music->length(), 3.0f, 1e-4f);
    EXPECT_EQ(AudioClip::Load("sfx_1"), sfx);  // read once

    Debug::ScopedSilence quiet;
    const int errors = Debug::ErrorCount();
    EXPECT_EQ(AudioClip::Load("sfx_404"), nullptr);
    std::ofstream(dir / "Audio" / "sfx_9.wav") << "not a sound";
    EXPECT_EQ(AudioClip::Load("sfx_9"), nullptr);
    EXPECT_EQ(AudioClip::Load("../secret"), nullptr);  // never outside the data folder
    // One error for each of the three failed loads. They are counted even while the output is
    // silenced.
    EXPECT_EQ(Debug::ErrorCount(), errors + 3);
}

TEST_F(AudioTest, NullBackEndKeepsIsPlayingConsistent) {
    AudioSource& music = Source();
    music.clip = AudioClip::Load("music_1");
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    Time::SetTimeScale(0);  // sounds run on during the game pause
    Run(1.0f);
    EXPECT_TRUE(music.isPlaying());
    AudioListener::SetPause(true);  // an advert holds every sound
    // These 5 s would finish the 2 s clip if paused time counted. Only the 1.0 s before and the
    // 1.1 s after are heard, 2.1 s in all.
    Run(5.0f);
    EXPECT_TRUE(music.isPlaying());
    AudioListener::SetPause(false);
    Run(1.1f);
    EXPECT_FALSE(music.isPlaying());  // 2 s of sound heard: done
    Time::SetTimeScale(1);

    music.loop = true;
    music.Play();
    // Two and a half times the clip's length, so only looping can keep it playing.
    Run(5.0f);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());

    music.Play();
    music.gameObject().SetActive(false);  // disabling stops it
    EXPECT_FALSE(music.isPlaying());
    music.playOnAwake = true;
    music.gameObject().SetActive(true);
    EXPECT_TRUE(music.isPlaying());

    AudioSource& empty = Source();
    empty.Play();  // no clip: nothing plays, nothing breaks
    EXPECT_FALSE(empty.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndMuteSilencesWithoutStopping) {
    auto backend = std::make_unique<RecordingBackend>();
    // The system takes ownership in the next line, so this reference is the test's only way to
    // look inside the back-end.
    RecordingBackend& rec = *backend;
    scene.GetSystem<AudioSystem>().SetBackend(std::move(backend));
    AudioSource& sound = Source();
    sound.volume = 0.8f;
    const auto sfx = AudioClip::Load("sfx_1");
    sound.PlayOneShot(sfx, 0.5f);
    Run(0.2f);
    sound.PlayOneShot(sfx);
    EXPECT_EQ(sound.oneShotCount(), 2);  // the first still sounds
    EXPECT_FALSE(sound.isPlaying());     // one-shots are not the source's clip
    ASSERT_EQ(rec.voices.size(), 2u);
    // The source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(rec.voices.begin()->second.gain, 0.4f);
    // The first one-shot is now 0.6 s old, past its 0.5 s, and the second only 0.4 s. Another 0.2
    // s ends the second as well.
    Run(0.4f);
    EXPECT_EQ(sound.oneShotCount(), 1);
    Run(0.2f);
    EXPECT_EQ(sound.oneShotCount(), 0);

    sound.clip = AudioClip::Load("music_1");
    sound.loop = true;
    sound.Play();
    sound.mute = true;
    // Mute and volume are plain settings on the source and the listener; the frame carries them to
    // the voice that is already playing.
    scene.Frame(0.02f);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_FLOAT_EQ(rec.voices.rbegin()->second.gain, 0.0f);
    sound.mute = false;
    AudioListener::SetVolume(0.5f);
    scene.Frame(0.02f);
    // The mute is off again, so the gain is 0.8 from the source times 0.5 from the listener.
    EXPECT_FLOAT_EQ(rec.voices.rbegin()->second.gain, 0.4f);
}

TEST_F(AudioTest, MixerGroupsAndExposedParameters) {
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend& rec = *backend;
    scene.GetSystem<AudioSystem>().SetBackend(std::move(backend));
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(dir / "Audio" / "Mixer.json") << R"({
        "groups": [ { "name": "Music" }, { "name": "Sound" } ],
        "exposed": [ { "name": "musicVolumeParameter", "group": "Music", "value": -6 },
                     { "name": "soundVolumeParameter", "group": "Sound" } ] })";
    const auto mixer = AudioMixer::Load("Audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioMixer::Load("Audio/Mixer"), mixer);  // one mixer for everyone

    // A value no parameter has, so the first check proves that GetFloat wrote to it.
    float db = 99;
    ASSERT_TRUE(mixer->GetFloat("musicVolumeParameter", db));
    EXPECT_FLOAT_EQ(db, -6.0f);
    EXPECT_FALSE(mixer->GetFloat("masterVolume", db));  // not exposed: reported, value untouched
    EXPECT_FLOAT_EQ(db, -6.0f);
    EXPECT_FALSE(mixer->SetFloat("masterVolume", 0));

    AudioSource& music = Source();
    music.clip = AudioClip::Load("music_1");
    music.outputAudioMixerGroup = mixer->FindGroup("Music");
    music.Play();
    // Decibels become a factor by 10^(dB / 20), so -6 dB is about 0.5.
    EXPECT_NEAR(rec.voices.begin()->second.gain, std::pow(10.0f, -6.0f / 20.0f), 1e-5f);
    // The formula alone would give 0.0001 here, but the gain is expected to be exactly 0: this
    // level counts as silence.
    ASSERT_TRUE(mixer->SetFloat("musicVolumeParameter", -80));  // silent
    scene.Frame(0.02f);
    EXPECT_FLOAT_EQ(rec.voices.begin()->second.gain, 0.0f);
    // Levels add up along the way to the master: 0 dB for the group and -20 dB for the master give
    // 10^-1 = 0.1.
    mixer->master()->volumeDb = -20;
    mixer->SetFloat("musicVolumeParameter", 0);
    scene.Frame(0.02f);
    EXPECT_NEAR(rec.voices.begin()->second.gain, 0.1f, 1e-5f);

    // Templates route sources by mixer file and group name.
    const GameObject& prefab = Templates::Add("Test/Music", nlohmann::json::parse(R"({
        "name": "M", "components": [ { "type": "AudioSource", "clip": "music_1", "loop": true, "playOnAwake": false,
                                       "output": { "mixer": "Audio/Mixer", "group": "Sound" } } ] })"));
    auto* fromTemplate = scene.Instantiate(prefab).GetComponent<AudioSource>();
    ASSERT_NE(fromTemplate, nullptr);
    // Compares pointers, which works because loading the same mixer path gives the same mixer.
    EXPECT_EQ(fromTemplate->outputAudioMixerGroup, mixer->FindGroup("Sound"));
    EXPECT_EQ(fromTemplate->clip, AudioClip::Load("music_1"));
    EXPECT_FALSE(fromTemplate->isPlaying());
    // Templates are kept outside the scene, so they are cleared for the next test. The prefab
    // reference must not be used after this.
    Templates::Clear();
}

// A broken mixer file names the file, the member and the reason; no bare library exception leaves the reader.
TEST(AudioMixerFile, ErrorsNameTheFileAndTheMember) {
    // Each message is a part of the expected text. Those ending in a colon leave the reason open,
    // so its wording may change freely.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([1])", "Audio/Mixer.json: a mixer is an object"},
        {R"({"groups": [{"name": 7}]})", "Audio/Mixer.json: groups[0].name: "},
        {R"({"groups": [{"name": "Music", "parent": "Voice"}]})", "groups[0]: group \"Music\": no parent \"Voice\""},
        {R"({"groups": [{"name": "Music", "volume": "loud"}]})", "groups[0].volume: "},
        {R"({"exposed": [{"name": "musicVolume"}]})", "exposed[0]: "},
        {R"({"exposed": [{"name": "musicVolume", "group": "Music"}]})",
         "exposed[0]: parameter \"musicVolume\": no group"},
        {R"({"groups": [{"name": "Music"}], "exposed": [{"name": "v", "group": "Music", "value": true}]})",
         "exposed[0].value: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)AudioMixer::FromJson(nlohmann::json::parse(c.json), "Audio/Mixer");
            // Reached only when the broken file was accepted. An exception of another type is not
            // caught below and fails the test too.
            ADD_FAILURE() << "no error";
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(AudioTest, MixerBackEndPlaysOnTheDummyDevice) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before UseMixer opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string why;
    if (!scene.GetSystem<AudioSystem>().UseMixer(&why)) GTEST_SKIP() << why;
    AudioSource& sound = Source();
    const auto sfx = AudioClip::Load("sfx_1");
    sound.PlayOneShot(sfx);
    sound.PlayOneShot(sfx);
    EXPECT_EQ(sound.oneShotCount(), 2);
    sound.clip = AudioClip::Load("music_1");
    sound.Play();
    EXPECT_TRUE(sound.isPlaying());
    sound.Stop();
    EXPECT_FALSE(sound.isPlaying());
    // Stop ends the source's one-shots along with its clip.
    EXPECT_EQ(sound.oneShotCount(), 0);
}

}  // namespace
}  // namespace engine
