#pragma once
// The two-button notice: a header and a description by language key, a cancel and a confirm action. The close
// and cancel buttons run the cancel action, the confirm button the confirm action; then it closes. The actions
// are kept for the next opening. A notice with both actions must be answered: a tap outside does not close it.
// Built inactive: the buttons are set before its creation step wires them.

#include "core/ui/PopupBehaviour.h"

#include <functional>
#include <string>

class UIButton;
class UIText;
namespace engine {
class Transform;
}

class NoticeUIPopup : public PopupBehaviour {
public:
    std::function<void()> onCancel;
    std::function<void()> onConfirm;
    engine::Ref<UIText> labelHeader;
    engine::Ref<UIText> labelDescription;
    engine::Ref<UIButton> buttonClose;
    engine::Ref<UIButton> buttonCancel;
    engine::Ref<UIButton> buttonConfirm;

    // The dialog in the game's look under `layer`.
    static NoticeUIPopup& Create(engine::Transform& layer);

    void InitUI(const std::string& header, const std::string& description, std::function<void()> cancel,
                std::function<void()> confirm);

    void OnCancel();
    void OnConfirm();

protected:
    void Awake() override;
};
