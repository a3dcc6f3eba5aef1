#pragma once
// The screen that celebrates a chapter a won run has just opened, on the way home: the chapter's preview, name,
// length and description. It takes no tap for its first 0.75 s of game time; then a tap anywhere closes it and runs
// the way home once.

#include "core/ui/PopupBehaviour.h"

#include <functional>

class UIButton;
class UIText;
namespace engine {
class Transform;
}

class ChapterUnlockUIScreen : public PopupBehaviour {
public:
    static constexpr float tapGuardSeconds = 0.75f;

    std::function<void()> onClose;            // run once, at the close
    engine::Ref<engine::GameObject> worldUI;  // the preview made for the chapter shown; empty when none
    engine::Ref<UIButton> buttonTapToClose;
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelLength;
    engine::Ref<UIText> labelDescription;
    engine::Ref<engine::Transform> chapterContent;

    // The screen (closed) under `layer`.
    static ChapterUnlockUIScreen& Create(engine::Transform& layer);

    void InitUI(int chapter, std::function<void()> close);
    void Close() override;

protected:
    void Start() override;
};
