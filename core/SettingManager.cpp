/*
 * Applies the saved sound and music choices at Init, and changes those and the language on
 * request. Each change updates the record held by GameData, saves it, passes it to the audio or
 * language side, and last refreshes the panel if there is one. The save records must be loaded
 * before any of this runs.
 */
#include "core/SettingManager.h"

#include "core/AudioManager.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/ISettingPanel.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <cassert>

namespace {
Data::Setting& Settings() {
    Data::Setting* setting = GameData::Load<Data::Setting>();
    assert(setting && "the save records load before the managers");
    return *setting;
}
}  // namespace

// Null when Init found no panel or the component has gone, so callers test it each time.
ISettingPanel* SettingManager::settingUIScreen() const { return dynamic_cast<ISettingPanel*>(panel.Get()); }

void SettingManager::Init() {
    const Data::Setting& setting = Settings();
    AudioManager& audio = AudioManager::Instance();
    // The record stores "on" while the audio side takes "muted", hence the negation: sound true
    // gives MuteSound(false).
    audio.MuteSound(!setting.sound);
    audio.MuteMusic(!setting.music);
    for (const auto& component : gameObject().components()) {
        if (dynamic_cast<ISettingPanel*>(component.get())) {
            panel = component.get();
            break;
        }
    }
    if (ISettingPanel* screen = settingUIScreen()) screen->InitUI();
}

void SettingManager::MusicToggle() {
    Data::Setting& setting = Settings();
    setting.music = !setting.music;
    AudioManager::Instance().MuteMusic(!setting.music);
    (void)GameData::Save<Data::Setting>();
    if (ISettingPanel* screen = settingUIScreen()) screen->UpdateButtonMusic(setting.music);
}

void SettingManager::SoundToggle() {
    Data::Setting& setting = Settings();
    setting.sound = !setting.sound;
    AudioManager::Instance().MuteSound(!setting.sound);
    (void)GameData::Save<Data::Setting>();
    if (ISettingPanel* screen = settingUIScreen()) screen->UpdateButtonSound(setting.sound);
}

void SettingManager::ChangeLanguage(int languageIndex) {
    // With 3 languages, 0 to 2 pass; -1 or 3 is logged and leaves the record unchanged.
    if (languageIndex < 0 || languageIndex >= static_cast<int>(GameLanguage::listSystemLanguage.size())) {
        engine::Debug::LogError("SettingManager: no language at position " + std::to_string(languageIndex));
        return;
    }
    Settings().language = languageIndex;
    (void)GameData::Save<Data::Setting>();
    GameLanguage::ChangeLanguage(GameLanguage::listSystemLanguage[languageIndex]);
    if (ISettingPanel* screen = settingUIScreen()) screen->UpdateLabelLanguage(languageIndex);
}
