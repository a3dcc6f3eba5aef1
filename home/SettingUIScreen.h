#pragma once
// The settings panel of the home screen: the sound and music toggles, the language picker and the rate-us button,
// folded behind a gear button at the top of the battle page. It sits on SettingManager's object: the manager sets it
// up at start-up and shows every change of a setting on it.

#include "core/ISettingPanel.h"
#include "engine/core/Component.h"

class ExpandableUICtrl;
class UIButton;
class UIText;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class SettingUIScreen : public engine::Behaviour, public ISettingPanel {
public:
    // The toggles' looks: the sprite "ButtonUI_{n}" of "CommonUI" when on and when off.
    static constexpr int spriteOn = 3;
    static constexpr int spriteOff = 5;

    engine::Ref<engine::Image> imageSound;
    engine::Ref<engine::Image> imageMusic;
    engine::Ref<UIButton> buttonSound;
    engine::Ref<UIButton> buttonMusic;
    engine::Ref<UIButton> buttonLanguage;
    engine::Ref<UIButton> buttonRateUs;
    engine::Ref<engine::Text> labelLanguage;  // the current language's name
    engine::Ref<UIText> labelSound;
    engine::Ref<UIText> labelMusic;
    engine::Ref<ExpandableUICtrl> expandable;  // the folding panel behind the gear

    // The panel at the top right of `page`, on the SettingManager's object (made here when the scene has none).
    static SettingUIScreen& Create(engine::Transform& page);

    void InitUI() override;
    void UpdateButtonSound(bool state) override;
    void UpdateButtonMusic(bool state) override;
    void UpdateLabelLanguage(int languageIndex) override;
    // A toggle's look: "label_on" or "label_off" and the on or off sprite.
    static void UpdateButtonInternal(engine::Image* image, UIText* label, bool state);
};
