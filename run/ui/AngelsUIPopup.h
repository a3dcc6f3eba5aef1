#pragma once
// The angel's offer in an Empty room: two abilities side by side (a weighted pick of the angel table and its
// default ability), one free to take. There is no way to decline, and a tap outside does nothing: the popup ends
// with a pick. The handler gets the new ability; the pick is recorded since the last gate once more here.

#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <memory>
#include <vector>

class UIButton;
class UIText;
namespace Config {
struct AbilityBase;
}
namespace engine {
class Image;
class Transform;
}  // namespace engine

class AngelsUIPopup : public PopupBehaviour {
public:
    using AbilitySelect = std::function<void(std::shared_ptr<Config::AbilityBase> ability)>;
    static constexpr int offerCount = 2;

    AbilitySelect onSelect;
    std::vector<int> listAbilityID;
    std::vector<engine::Ref<UIText>> listAbilityName;
    std::vector<engine::Ref<engine::Image>> listAbilityIcon;
    std::vector<engine::Ref<UIButton>> listAbilityButton;

    // The popup under `layer`.
    static AngelsUIPopup& Create(engine::Transform& layer);

    // Opens the offer; an angel table with nothing to offer hands the handler no ability at once.
    void InitUI(AbilitySelect select);
    void OnClickAbility(int index);

protected:
    void Awake() override;
};
