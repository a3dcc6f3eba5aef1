#include "core/AudioManager.h"

#include "AudioTestSupport.h"
#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/GameResource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The manager on the null back-end, with tracks and effects of known lengths; frames are the injected clock.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        WriteTestAudioData(data);
        audio = &AudioManager::Instance();
        audio->listMusicData = {{"music_1", 0.6f, engine::AudioClip::Create("music_1", 12.8f)},
                                {"music_2", 0.8f, engine::AudioClip::Create("music_2", 8.0f)}};
        audio->listSoundData = {{"sfx_13", 0.5f, engine::AudioClip::Create("sfx_13", 1.0f)}};
    }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    // `seconds` of real time in frames of 1/60 s.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) scene.Frame(1.0f / 60);
    }
    engine::AudioSource& Music() { return *audio->musicAudioSource; }

    testing_support::TempDataDir data;
    engine::Scene scene;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, ChannelsAreMadeAtCreation) {
    ASSERT_TRUE(audio->musicAudioSource);
    ASSERT_TRUE(audio->soundAudioSource);
    EXPECT_EQ(audio->musicAudioSource->gameObject().name, "AudioSource");
    EXPECT_EQ(audio->musicAudioSource->transform().parent(), &audio->transform());
    EXPECT_TRUE(audio->musicAudioSource->loop);
    EXPECT_FALSE(audio->soundAudioSource->loop);
}

// An effect of 1 s is not played again within 0.65 s of real time, also while the game stands still.
TEST_F(AudioManagerTest, RepeatedEffectIsSpacedInRealTime) {
    struct Case {
        float gap;
        int sounding;
    };
    for (const Case c : {Case{0.5f, 1}, Case{0.7f, 2}}) {
        for (float timeScale : {1.0f, 0.0f}) {
            engine::Time::SetTimeScale(timeScale);
            Run(2);  // the previous case's effects have ended
            audio->PlaySound("sfx_13");
            Run(c.gap);
            audio->PlaySound("sfx_13");
            EXPECT_EQ(audio->soundAudioSource->oneShotCount(), c.sounding) << c.gap << " s, time scale " << timeScale;
        }
    }
    audio->PlaySound("sfx_99");  // not in the list: silence, no error
}

TEST_F(AudioManagerTest, NewTrackFadesTheOldOneOutThenFadesIn) {
    engine::Time::SetTimeScale(0);  // the fades run on real time
    audio->PlayMusic("music_1", true);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0);
    Run(0.75f);
    EXPECT_NEAR(Music().volume, 0.3f, 0.02f);
    Run(0.8f);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);

    audio->PlayMusic("music_2", false);
    Run(0.75f);
    EXPECT_EQ(Music().clip->name(), "music_1");
    EXPECT_NEAR(Music().volume, 0.3f, 0.02f);
    Run(0.8f);  // the old track has stopped and the new one rises
    EXPECT_EQ(Music().clip->name(), "music_2");
    EXPECT_FALSE(Music().loop);
    Run(1.6f);
    EXPECT_FLOAT_EQ(Music().volume, 0.8f);
    EXPECT_FALSE(audio->IsMusicFading());

    audio->PlayMusic("music_9", true);  // unknown: nothing changes
    EXPECT_EQ(Music().clip->name(), "music_2");
}

// A fade-out that is still running when the next track is asked for is replaced, so its stop never ends the new
// track (also when it would outlast the cross-fade).
TEST_F(AudioManagerTest, StopThenPlayLeavesTheNewTrackAudible) {
    for (float delay : {0.5f, 2.5f}) {
        audio->PlayMusic("music_1", true);
        Run(2);
        audio->StopMusic(delay);
        Run(0.2f);
        audio->PlayMusic("music_2", true);
        Run(4);
        EXPECT_TRUE(Music().isPlaying()) << delay;
        EXPECT_EQ(Music().clip->name(), "music_2") << delay;
        EXPECT_FLOAT_EQ(Music().volume, 0.8f) << delay;
        audio->StopMusic(0);
        Run(0.1f);
    }
}

TEST_F(AudioManagerTest, StopMusicAtOnceSilencesThenStopsNextFrame) {
    audio->PlayMusic("music_1", true);
    Run(2);
    audio->StopMusic(0);
    EXPECT_FLOAT_EQ(Music().volume, 0);
    EXPECT_TRUE(Music().isPlaying());
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(Music().isPlaying());
    audio->StopMusic(1);  // nothing plays: nothing to do
    EXPECT_FALSE(audio->IsMusicFading());
}

TEST_F(AudioManagerTest, SameTrackAgainFadesOutAndStartsOver) {
    audio->PlayMusic("music_1", true);
    Run(2);
    audio->PlayMusic("music_1", true);
    Run(1.4f);
    EXPECT_LT(Music().volume, 0.1f);
    Run(0.2f);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_LT(Music().volume, 0.1f);  // rising again from 0
    Run(1.5f);
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
}

TEST_F(AudioManagerTest, MuteKeepsTheMusicRunningAndVolumesGoThroughTheMixer) {
    audio->PlayMusic("music_1", true);
    audio->MuteMusic(true);
    Run(2);
    EXPECT_TRUE(audio->MuteMusic());
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume, 0.6f);
    audio->MuteMusic(false);
    EXPECT_FALSE(audio->MuteMusic());

    audio->musicVolumeParameter = "noSuchParameter";
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 1);
}

}  // namespace

namespace {

// The game's start-up over the shipped data: the asset lists and the language are loaded in the creation step,
// the settings applied in the start step, and "music_1" plays once the splash is over, sound on.
class AudioManagerStartupTest : public StartupTest {
protected:
    void SetUp() override {
        RegisterCoreComponents();
        previous = engine::Resources::DataDir();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
        GameLanguage::Reset();
        GameResource::Clear();
        engine::Templates::Clear();
        engine::Sprites::Clear();
    }
    void TearDown() override {
        GameResource::Clear();
        GameLanguage::Reset();
        engine::Templates::Clear();
        engine::Sprites::Clear();
        engine::Resources::SetDataDir(previous);
    }
    std::filesystem::path previous;
};

TEST_F(AudioManagerStartupTest, MusicPlaysAfterTheSplashWithTheSettingsApplied) {
    RegisterCoreStartup();
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    EXPECT_TRUE(GameResource::IsInitialized());
    EXPECT_NE(GameResource::Get("CommonUI").GetResource<engine::Sprite>("ButtonUI_3"), nullptr);
    EXPECT_TRUE(GameLanguage::IsInitialized);
    EXPECT_FALSE(GameLanguage::LoadText("notice_not_enough_gem").empty());

    Frames(60);  // before the splash ends: silence
    AudioManager* audio = AudioManager::Existing();
    EXPECT_TRUE(audio == nullptr || !audio->musicAudioSource->isPlaying());
    Frames(4 * 60);
    audio = AudioManager::Existing();
    ASSERT_NE(audio, nullptr);
    engine::AudioSource& music = *audio->musicAudioSource;
    EXPECT_TRUE(music.isPlaying());
    ASSERT_NE(music.clip, nullptr);
    EXPECT_EQ(music.clip->name(), "music_1");
    EXPECT_FALSE(audio->MuteMusic());
    EXPECT_FALSE(audio->MuteSound());
    EXPECT_GT(music.volume, 0.5f);
    EXPECT_FALSE(audio->listSoundData.empty());
}

}  // namespace
