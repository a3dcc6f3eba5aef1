#pragma once
// The dismantle screen: one selected bag item (quality Legendary or lower) breaks up into a quantity of its
// material and coins fixed by its quality; the preview shows both before the tap. Lists bag items only; rebuilt at
// every opening.

#include "core/ui/PopupBehaviour.h"
#include "progression/EquipManager.h"

#include <vector>

class ItemUICtrl;
class RewardUICtrl;
class UIButton;
namespace Config {
struct EquipQualityBase;
}
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class DismantleUIScreen : public PopupBehaviour {
public:
    ItemHandle itemData = 0;  // the selected item
    const Config::EquipQualityBase* equipQuality = nullptr;
    std::vector<engine::Ref<ItemUICtrl>> listItemUICtrl;
    std::vector<engine::Ref<RewardUICtrl>> listRewardUICtrl;  // the material and the coins of the preview
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIButton> buttonDismantle;
    engine::Ref<engine::GameObject> contentMain;
    engine::Ref<engine::GameObject> contentEmpty;
    engine::Ref<ItemUICtrl> itemUICtrl;  // the selected item's card
    engine::Ref<engine::RectTransform> itemContent;
    engine::Ref<ItemUICtrl> itemTemplate;  // the card template

    static DismantleUIScreen& Create(engine::Transform& layer);

    void Open() override;
    void UpdateUI();
    // No selection: the selected card empty, the preview hidden, the button hidden.
    void RefreshUI();
    void ItemUICtrlCallback(ItemUICtrl& card);
    void UpdateDismantleRewardUICtrl();
    void ButtonDismantleCallback();
    ItemUICtrl* CreateItemUICtrl(ItemHandle item);
    void ClearListItemCanDismantle();

    // The candidates in their shown order: quality descending, type ascending, level and id descending.
    [[nodiscard]] static std::vector<ItemHandle> SortedCandidates();

protected:
    void Awake() override;

private:
    void OnBack() { Close(); }
    [[nodiscard]] ItemUICtrl* CardOf(ItemHandle item) const;
};
