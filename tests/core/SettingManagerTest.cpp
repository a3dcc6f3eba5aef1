/*
 * Checks that the setting manager keeps four places in step: the saved setting record, the audio
 * mute flags, the current language and the panel. The fixture writes audio data and two small
 * language tables, then puts a recording panel and the manager on one object. Each test calls the
 * manager and compares the stored record, the global audio and language state and the ordered list
 * of panel calls.
 */
#include "core/SettingManager.h"

#include "AudioTestSupport.h"
#include "StartupTestSupport.h"
#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/ISettingPanel.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

namespace {

// Records what the manager shows on the panel.
class PanelProbe : public engine::Behaviour, public ISettingPanel {
public:
    void InitUI() override { ++initCount; }
    void UpdateButtonSound(bool state) override { calls.push_back(std::string("sound ") + (state ? "on" : "off")); }
    void UpdateButtonMusic(bool state) override { calls.push_back(std::string("music ") + (state ? "on" : "off")); }
    void UpdateLabelLanguage(int index) override { calls.push_back("language " + std::to_string(index)); }
    int initCount = 0;
    std::vector<std::string> calls;
};

class SettingManagerTest : public StartupTest {
protected:
    void SetUp() override {
        WriteTestAudioData(data);
        data.Write("Language/English", "label_on|On");
        data.Write("Language/Korean", "label_on|켜짐");
        // The language state is static and the base fixture's reset does not cover it, so it is
        // cleared here and again in TearDown.
        GameLanguage::Reset();
        GameData::Init();
        engine::GameObject& object = scene.CreateGameObject("Settings");
        panel = &object.AddComponent<PanelProbe>();
        manager = &object.AddComponent<SettingManager>();
    }
    void TearDown() override { GameLanguage::Reset(); }
    Data::Setting& Setting() { return *GameData::Load<Data::Setting>(); }

    testing_support::TempDataDir data;
    PanelProbe* panel = nullptr;
    SettingManager* manager = nullptr;
};

TEST_F(SettingManagerTest, InitMutesExactlyTheChannelsThatAreOff) {
    struct Case {
        bool sound, music;
    };
    // One manager goes through all four cases, so Init has to unmute as well as mute: from the
    // second case to the third, sound goes from off to on while music goes from on to off.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        Setting().sound = c.sound;
        Setting().music = c.music;
        manager->Init();
        EXPECT_EQ(AudioManager::Instance().MuteSound(), !c.sound);
        EXPECT_EQ(AudioManager::Instance().MuteMusic(), !c.music);
    }
    EXPECT_EQ(panel->initCount, 4);
    EXPECT_EQ(manager->settingUIScreen(), panel);
}

// The exact call list also shows that Init adds no entries of its own and that a toggle reports
// its own channel only.
TEST_F(SettingManagerTest, TogglesFlipTheSettingTheChannelAndThePanel) {
    manager->Init();
    manager->SoundToggle();
    EXPECT_FALSE(Setting().sound);
    EXPECT_TRUE(AudioManager::Instance().MuteSound());
    manager->SoundToggle();
    EXPECT_TRUE(Setting().sound);
    EXPECT_FALSE(AudioManager::Instance().MuteSound());
    manager->MusicToggle();
    EXPECT_FALSE(Setting().music);
    EXPECT_TRUE(AudioManager::Instance().MuteMusic());
    EXPECT_FALSE(AudioManager::Instance().MuteSound());
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"sound off", "sound on", "music off"}));
}

// The language data is loaded first so that the text lookup has a table to switch to. Index 2
// selects Korean; the refused index 8 leaves the stored index at 2 and sends the panel no second
// call.
TEST_F(SettingManagerTest, ChangeLanguageStoresSwitchesAndShows) {
    GameLanguage::LoadLanguageData();
    manager->Init();
    manager->ChangeLanguage(2);
    EXPECT_EQ(Setting().language, 2);
    EXPECT_EQ(GameLanguage::currentSystemLanguage, GameLanguage::Language::Korean);
    EXPECT_EQ(GameLanguage::LoadText("label_on"), "켜짐");
    {
        engine::Debug::ScopedSilence quiet;
        manager->ChangeLanguage(8);  // no such language: nothing changes
    }
    EXPECT_EQ(Setting().language, 2);
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"language 2"}));
}

TEST_F(SettingManagerTest, WorksWithoutAPanel) {
    engine::GameObject& bare = scene.CreateGameObject("Bare");
    // This destroys the object that holds the fixture's panel and manager, so neither pointer may
    // be used after it.
    scene.DestroyImmediate(manager->gameObject());
    SettingManager& alone = bare.AddComponent<SettingManager>();
    alone.Init();
    alone.MusicToggle();
    EXPECT_EQ(alone.settingUIScreen(), nullptr);
    EXPECT_FALSE(Setting().music);
}

}  // namespace
