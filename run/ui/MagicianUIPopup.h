#pragma once
// The magician's six-slot prize wheel, the base of its three variants. Opening draws the winning slot at once;
// the spin turns the wheel five whole turns plus 60 degrees per slot index over 4 s of real time (it turns during
// the game pause) on an ease-in-out curve, and stops when the 4 s have passed, on its slot, whatever the curve gives
// at its end; then the variant pays the slot out and ends. The popup holds one pause of its own from opening to its
// end and releases only that one. Closed only by its own buttons.

#include "core/GoodsType.h"
#include "core/ui/PopupBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class MagicianUIRouletteSlot;
class UIButton;
class UIText;
namespace Config {
struct AbilityBase;
}
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class MagicianUIPopup : public PopupBehaviour {
public:
    using Prize = std::pair<GoodsType, int>;  // an amount, or an ability id for Skill
    using AbilityWon = std::function<void(std::shared_ptr<Config::AbilityBase> ability)>;
    static constexpr int slotCount = 6;
    static constexpr float slotAngle = 60;     // degrees between slots
    static constexpr float spinSeconds = 4;    // real time
    static constexpr float wholeTurns = 1800;  // five turns, degrees

    int indexReward = 0;
    float timing = 0;  // seconds of the spin so far
    float targetAngle = 0;
    float currentAngle = 0;
    std::vector<Prize> listReward;  // slot order
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<engine::RectTransform> wheel;
    engine::Ref<UIButton> buttonStart;
    std::vector<engine::Ref<MagicianUIRouletteSlot>> listSlot;
    std::vector<engine::Ref<engine::RectTransform>> listRectTransform;
    // The run's install of an ability won on the wheel (it releases the pause of the choice that called it).
    AbilityWon onAbilityWon;

    // Shows the start button, resets the wheel, takes the pause, opens, then InitUI.
    void Open() override;
    void Close() override;
    [[nodiscard]] bool IsSpinning() const { return spinning_; }
    [[nodiscard]] bool HoldsPause() const { return holdsPause_; }

    // The variant's prizes and slot looks; ends with RandomIndexSlot.
    virtual void InitUI() = 0;
    // The winning slot's pay-out and the variant's end.
    virtual void OnDone() = 0;
    virtual void RandomIndexSlot();
    virtual void ButtonStartCallback();

protected:
    void Awake() override;
    // Lets the popup's pause go (once).
    void ReleasePause();
    // The world point of the winning slot (where fly-ins start).
    [[nodiscard]] engine::Vector3 WinningSlotPosition() const;
    // Shows every slot from listReward: abilities as a large icon, currencies as a medium icon with or without
    // their amount; slots without a prize hidden.
    void ShowPrizes(bool coinAmounts);

    // The wheel under `layer` for the variant T: the slots 60 degrees apart clockwise from the pointer at the top,
    // the start button under it (its caption the key `startKey`).
    template <class T>
    static T& Build(engine::Transform& layer, const char* name, const char* startKey);

private:
    void Spin(float unscaledDeltaTime);

    bool spinning_ = false;
    bool holdsPause_ = false;
};
