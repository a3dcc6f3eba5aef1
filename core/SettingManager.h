#pragma once
// The persisted sound, music and language settings (Data::Setting): applied to the audio channels at start-up and
// changed for the settings panel. Every change is written to the store at once.

#include "core/Singleton.h"

class ISettingPanel;

class SettingManager : public Singleton<SettingManager> {
public:
    // Start-up, first of the managers: mute exactly the channels whose setting is off; set up the settings panel
    // on this object, if there is one.
    void Init();
    // Flip a setting, mute or unmute its channel to match, show the new state on the panel.
    void MusicToggle();
    void SoundToggle();
    // Store the language position, switch the language (every text refreshes), show it on the panel. A position
    // outside the language list changes nothing.
    void ChangeLanguage(int languageIndex);

    // The settings panel found by Init (null until then or when there is none).
    [[nodiscard]] ISettingPanel* settingUIScreen() const;

private:
    engine::Ref<engine::Component> panel;  // the panel component, kept as a handle
};
