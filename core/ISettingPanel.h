#pragma once
// What SettingManager asks of the settings panel of the home screen (the panel component sits on the manager's
// object and implements this): set itself up, and show the sound and music toggles and the language label.

class ISettingPanel {
public:
    virtual ~ISettingPanel() = default;
    virtual void InitUI() = 0;
    virtual void UpdateButtonSound(bool state) = 0;
    virtual void UpdateButtonMusic(bool state) = 0;
    virtual void UpdateLabelLanguage(int languageIndex) = 0;
};
