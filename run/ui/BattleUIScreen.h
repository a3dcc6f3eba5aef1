#pragma once
// The battle page, the home pager's middle page: the selected chapter's name, the rooms reached in it over its
// length, a preview of its world, and the Play, chapter picker and milestone reward buttons. A plain component on
// the battle manager's object; the manager binds the buttons and redraws the page.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UIButton;
class UIText;
namespace Data {
struct Battle;
}
namespace engine {
class Animation;
class Text;
class Transform;
}  // namespace engine

class BattleUIScreen : public engine::Behaviour {
public:
    static constexpr const char* giftBoxRunClip = "ChapterGiftBoxRun";
    static constexpr const char* giftBoxIdleClip = "ChapterGiftBoxIdle";

    engine::Ref<engine::GameObject> worldUI;  // the current world preview
    engine::Ref<engine::Animation> animComponent;
    engine::Ref<UIText> labelName;
    engine::Ref<engine::Text> labelRoom;
    engine::Ref<UIButton> buttonPlay;
    engine::Ref<UIButton> buttonSelect;
    engine::Ref<UIButton> buttonReward;
    engine::Ref<engine::Transform> chapterParent;
    engine::Ref<engine::GameObject> tutorialPointer;

    // The page (its object inactive) under `parent`; the caller adds the manager and activates it.
    static BattleUIScreen& Create(engine::Transform& parent);

    // Redraws the page from the run record: name, progress, preview, gift box.
    void InitUI(const Data::Battle& battleData);
    // The gift box bounces while a milestone reward can be claimed.
    void UpdateGiftBoxState();
    void TutorialPointerEnable(bool value);

protected:
    void Awake() override;
};
