#pragma once
// The home tutorial after the first run, in three steps that follow one another, each started by a return home:
// the chest (a free silver key and the first chest), the equipment (put the chest's item into an empty slot) and
// the talent (a first upgrade the game pays for). A step darkens the screen but for a shrinking spotlight on the one
// button to tap, with a pointer and a panel that explains; its own button over the real one does the real button's
// work. The steps open the equipment and talent pages. Progress lives in Data::Tutorial, written at every change.
// Never on the popup stack: it shows its parts itself.

#include "core/ui/PopupBehaviour.h"

#include <vector>

class TutorialCutout;
class UIButton;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class TutorialUIScreen : public PopupBehaviour {
public:
    // The waits between a page change and the spotlight, seconds of game time.
    static constexpr float focusDelay = 0.25f;
    // The talent whose first level the talent step buys.
    static constexpr int tutorialTalentId = 2;

    engine::Ref<engine::Transform> tutorialPointer;
    engine::Ref<TutorialCutout> tutorialCutout;
    engine::Ref<UIButton> tutorialChestButton;
    engine::Ref<engine::GameObject> tutorialChestPanel;
    engine::Ref<UIButton> tutorialEquipButton1;
    engine::Ref<engine::GameObject> tutorialEquipPanel1;
    std::vector<engine::Ref<UIButton>> tutorialEquipButton2;  // one per equip slot, by equip order
    engine::Ref<engine::GameObject> tutorialEquipPanel2;
    engine::Ref<UIButton> tutorialEquipButton3;
    engine::Ref<engine::GameObject> tutorialEquipPanel3;
    engine::Ref<UIButton> tutorialTalentButton1;
    engine::Ref<engine::GameObject> tutorialTalentPanel1;
    engine::Ref<UIButton> tutorialTalentButton2;
    engine::Ref<engine::GameObject> tutorialTalentPanel2;

    // The overlay under `layer` (the top layer, over every screen), with `slots` equip slot buttons.
    static TutorialUIScreen& Create(engine::Transform& layer, int slots);

    // The popup stack is not used.
    void Open() override {}
    void Close() override {}

    // The entry after a return home: the chest step when it is due, else the next step that is.
    void TutorialChest_RewardSilverKey();

    // chest step
    void TutorialChest_ScrollToShop();
    void TutorialChest_ButtonCallback();

    // equipment step; the entry also runs when the chest screen or the login calendar closes
    void TutorialEquip_FocusEquipmentButton();
    void TutorialEquip_Button1Callback();
    void TutorialEquip_FocusSlot();
    void TutorialEquip_Button2Callback();
    void TutorialEquip_FocusEquipButton();
    void TutorialEquip_Button3Callback();
    void TutorialEquip_CloseCallback();

    // talent step
    void TutorialTalent_FocusTalentButton();
    void TutorialTalent_Button1Callback();
    void TutorialTalent_FocusUpgradeButton();
    void TutorialTalent_Button2Callback();

    // The slot whose button the equipment step focuses (the first empty slot the bag can fill; -1: none).
    [[nodiscard]] int focusedSlot() const { return focusedSlot_; }

protected:
    void Awake() override;
    // A shown step follows its real button while that still moves (a page settling after the change of page).
    void LateUpdate() override;

private:
    // Puts `button` over `target` (its centre and size), shows it and makes `step` its one listener.
    void Arm(UIButton* button, const engine::RectTransform* target, void (TutorialUIScreen::*step)());
    // The pointer (and the spotlight, when asked) on `button`, with `panel` beside it.
    void Focus(const UIButton* button, engine::GameObject* panel, bool spotlight = true);
    // Pointer, spotlight and `panel` hidden.
    void Hide(engine::GameObject* panel);
    // A button's tap: its listeners removed, the button hidden.
    static void Disarm(UIButton* button);
    void After(float seconds, void (TutorialUIScreen::*step)());
    // The armed button over its real button, and the pointer, spotlight and panel of the shown step with it.
    void Place();

    int focusedSlot_ = -1;
    engine::Ref<UIButton> armed_;                      // the step's own button while it waits for its tap
    engine::Ref<const engine::RectTransform> target_;  // the real button it stands for
    engine::Ref<engine::GameObject> panel_;            // the step's panel while shown
};
