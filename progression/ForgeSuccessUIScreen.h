#pragma once
// The forge's result: the new item's card, name and rank in its quality's colour, the quality's level cap and the
// base stat before and after, and what the new quality adds (an extra stat or an ability). After 1.8 s of game time
// a tap anywhere closes it.

#include "core/ui/PopupBehaviour.h"
#include "progression/EquipManager.h"

class ItemUICtrl;
class UIButton;
class UIText;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class ForgeSuccessUIScreen : public PopupBehaviour {
public:
    static constexpr float tapDelaySeconds = 1.8f;

    engine::Ref<UIButton> tapToClose;
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelRank;
    engine::Ref<UIText> labelStatBase;
    engine::Ref<UIText> labelStatNew;
    engine::Ref<engine::Text> labelRankColor;  // takes the quality's colour
    engine::Ref<engine::Text> labelMaxLevelBefore;
    engine::Ref<engine::Text> labelMaxLevelAfter;
    engine::Ref<engine::Text> labelStatBaseBefore;
    engine::Ref<engine::Text> labelStatBaseAfter;
    engine::Ref<ItemUICtrl> itemUICtrl;

    static ForgeSuccessUIScreen& Create(engine::Transform& layer);

    // Shows the forged item (its row and the row one quality below) and opens.
    void InitUI(ItemHandle item);
    void Close() override;

protected:
    void Awake() override;

private:
    void OnTap() { Close(); }
};
