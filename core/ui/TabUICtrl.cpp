/*
 * Passes a button's tap on to the tab's callback and switches between its two panels; the tap
 * itself selects nothing, that is left to the callback.
 */
#include "core/ui/TabUICtrl.h"

#include "core/ui/UIButton.h"
#include "engine/animation/Animation.h"

void TabUICtrl::Init(std::function<void()> onTap) {
    UIButton* button = GetComponent<UIButton>();
    if (onTap) callback = std::move(onTap);
    if (!button) return;
    // Clearing first leaves one tap handler however often Init runs.
    button->RemoveAllListeners();
    button->AddListener(UIButton::Callback(this, &TabUICtrl::OnTap));
}

void TabUICtrl::OnTap() {
    if (engine::Animation* animation = animComponent.Get()) animation->Play();
    if (callback) callback();
}

void TabUICtrl::SetActive(bool state) {
    engine::GameObject* shown = content.Get();
    // Without content, panelDisable is left as it is too.
    if (!shown) return;
    shown->SetActive(state);
    if (engine::GameObject* disabled = panelDisable.Get()) disabled->SetActive(!state);
}

engine::Transform* TabUICtrl::GetContent() const {
    engine::GameObject* shown = content.Get();
    return shown ? &shown->transform() : nullptr;
}
