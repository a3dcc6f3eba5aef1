#pragma once
// The in-run pause screen, from the HUD's pause button or when the app is paused during a run (while no other
// screen is open): the abilities held
// (one card per pick, in order), Resume, Home (the run ends without rewards, after a confirmation) and the sound
// switch. It holds one pause of its own while open and releases only that one, so closing it when it is not open
// (as the revive does) resumes nothing another popup holds.

#include "core/ui/PopupBehaviour.h"

#include <vector>

class CardUIAbilityCtrl;
class UIButton;
namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

class InGamePauseScreen : public PopupBehaviour {
public:
    static constexpr const char* hudName = "InGameMainScreen";
    engine::Ref<UIButton> buttonResume;
    engine::Ref<UIButton> buttonHome;
    engine::Ref<UIButton> buttonSound;
    engine::Ref<engine::Image> iconButtonSound;
    engine::Ref<engine::Transform> abilityContent;
    engine::Ref<CardUIAbilityCtrl> cardTemplate;
    engine::Ref<engine::GameObject> labelEmpty;  // shown while no ability is held

    // The screen under `layer`.
    static InGamePauseScreen& Create(engine::Transform& layer);

    void Open() override;
    void Close() override;

    void OnClickHome();
    void OnClickSound();

    [[nodiscard]] bool HoldsPause() const { return holdsPause_; }

protected:
    void Awake() override;
    // The app leaving the foreground during a run opens the screen, unless another screen is open.
    void OnApplicationPause(bool paused) override;

private:
    void UpdateSoundIcon();
    void OnClickResume() { Close(); }

    bool holdsPause_ = false;
};
