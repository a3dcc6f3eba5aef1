#pragma once
// The forge: three bag copies of one item (quality Legendary or lower) placed in its three slots become one item of
// the next quality, keeping the first placed copy's level. Lists bag items only; rebuilt at every opening.

#include "core/ui/PopupBehaviour.h"
#include "progression/EquipManager.h"

#include <vector>

class ForgeSlotUICtrl;
class ItemUICtrl;
class UIButton;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class ForgeUIScreen : public PopupBehaviour {
public:
    std::vector<engine::Ref<ItemUICtrl>> listItemUICtrl;  // the candidate cards
    std::vector<ItemHandle> listItemDataForge;            // the queue, in placing order
    std::vector<engine::Ref<ForgeSlotUICtrl>> listForgeSlotUICtrl;
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIButton> buttonForge;
    engine::Ref<engine::GameObject> contentMain;
    engine::Ref<engine::GameObject> contentEmpty;
    engine::Ref<engine::RectTransform> itemContent;
    engine::Ref<ItemUICtrl> itemUICtrl;  // the card template

    static ForgeUIScreen& Create(engine::Transform& layer);

    void Open() override;
    void UpdateUI();
    // A tap on a list card, or on a filled forge slot's card.
    void ItemUICtrlCallback(ItemUICtrl& card);
    void ButtonForgeCallback();
    void ClearForgeItemQueue();
    void ClearListItemUICtrl();
    ItemUICtrl* CreateItemUICtrl(ItemHandle item);
    void UpdateListItemUICtrl();

    // The forge's candidates in their shown order: quality, then type (both ascending), then level, then id
    // (both descending).
    [[nodiscard]] static std::vector<ItemHandle> SortedCandidates();

protected:
    void Awake() override;

private:
    void OnBack() { Close(); }
};
