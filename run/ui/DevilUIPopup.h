#pragma once
// The devil's deal in an Empty room: one ability (a weighted pick of the devil table) for a share of the hero's
// base health, the price shown. Accept runs the handler with the ability; Reject takes nothing and releases the
// encounter's pause (the one the run took when the devil was touched). Either way both NPCs leave. Closed only by its
// two buttons.

#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <memory>

class UIButton;
class UIText;
namespace Config {
struct AbilityBase;
}
namespace engine {
class Image;
class Transform;
}  // namespace engine

class DevilUIPopup : public PopupBehaviour {
public:
    using AbilitySelect = std::function<void(std::shared_ptr<Config::AbilityBase> ability)>;

    int abilityID = 0;
    AbilitySelect onSelect;
    engine::Ref<UIText> labelLose;
    engine::Ref<UIText> labelName;
    engine::Ref<engine::Image> iconAbility;
    engine::Ref<UIButton> buttonReject;
    engine::Ref<UIButton> buttonAccept;

    // The popup under `layer`.
    static DevilUIPopup& Create(engine::Transform& layer);

    // Opens the deal at `price` base health; a devil table with nothing to offer rejects at once.
    void InitUI(AbilitySelect select, int price);
    void OnClickAccept();
    void OnClickReject();

protected:
    void Awake() override;
};
