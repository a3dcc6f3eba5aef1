#pragma once
// One tab of a tab group, on the same object as its UIButton: a tap plays the tab's animation (if any) and runs
// its callback; while selected it shows `content`, otherwise `panelDisable`.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>

class UIButton;
namespace engine {
class Animation;
}

class TabUICtrl : public engine::Behaviour {
public:
    std::function<void()> callback;
    engine::Ref<engine::GameObject> content;       // shown while selected
    engine::Ref<engine::GameObject> panelDisable;  // shown while not selected
    engine::Ref<engine::Animation> animComponent;  // played on a tap; optional

    // The button's listeners are replaced by the tab's tap handling; an empty callback keeps the stored one.
    void Init(std::function<void()> onTap);
    // Selected or not; nothing without content.
    void SetActive(bool state);
    [[nodiscard]] engine::Transform* GetContent() const;

    void OnTap();
};
