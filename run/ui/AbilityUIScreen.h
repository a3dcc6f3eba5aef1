#pragma once
// The level-up choice: three slot-machine reels spin on real time (the game is paused) and each comes to rest on
// one of the chapter's candidate abilities; a tap takes it, a hold shows its description in the title, and the one
// reroll of a run (a rewarded video) spins three new ones. Closed only by a pick: a tap outside does nothing.
// Fewer than nine candidates fill what they can: a reel with no candidate of its own is hidden. The first pick
// ends the offer, so a second tap of the same frame takes nothing.

#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <memory>
#include <vector>

class SlotGroup;
class UIButton;
class UIText;
namespace Config {
struct AbilityBase;
}
namespace engine {
class EventTrigger;
class Image;
class Transform;
class PointerEventData;
}  // namespace engine

class AbilityUIScreen : public PopupBehaviour {
public:
    using AbilitySelect = std::function<void(std::shared_ptr<Config::AbilityBase> ability)>;
    static constexpr int reelCount = 3;
    static constexpr int iconsPerReel = 3;
    static constexpr float spinSpeed = 2000;  // reel units per second of real time

    bool spinning = false;  // from InitUI until the last reel rests: taps and holds are ignored
    AbilitySelect onAbilitySelect;
    std::function<void()> onAbilityReroll;  // empty: no reroll offered
    std::vector<int> listAbilityID;         // the offered ids, reel order

    // Collected when the screen is created: per reel its name, button and hold trigger; the reels' icons reel by
    // reel (iconsPerReel each, the resting symbol first).
    std::vector<engine::Ref<UIText>> listAbilityName;
    std::vector<engine::Ref<engine::Image>> listAbilityIcon;
    std::vector<engine::Ref<UIButton>> listAbilityButton;
    std::vector<engine::Ref<SlotGroup>> listSlotGroup;
    std::vector<engine::Ref<engine::EventTrigger>> listEventTrigger;
    engine::Ref<UIText> labelTitle;
    engine::Ref<UIText> labelLevel;
    engine::Ref<engine::Transform> slotMachine;
    engine::Ref<engine::Transform> buttonGroup;
    engine::Ref<UIButton> buttonReroll;

    // The screen under `layer`.
    static AbilityUIScreen& Create(engine::Transform& layer);

    // Opens the choice among the candidates of `chapter` for hero `level`. Nothing to offer: the handler gets no
    // ability at once (so the run's pause is released) and the screen stays closed.
    void InitUI(int chapter, int level, AbilitySelect onSelect, std::function<void()> onReroll);

    // Player input (also reached through the widgets).
    void OnClickAbility(int index);
    void OnHoldAbility(int index);
    void OnReleaseAbility();
    void OnClickReroll();

protected:
    void Awake() override;

private:
    void OnSpinDone(int reel);
    void OnRerollWatched();
    void OnRerollFailed();
    void ShowTitle();
};
