#pragma once
// The slot detail: every owned item that fits one equip slot (the bag's and the slot's own), the selected item's
// card, level, stats and abilities, and the buttons to equip or take it off and to upgrade it. Opened by a tap on a
// slot (and by the tutorial). However it closes (its back button or a tap beside it) it forgets its slot and its
// selection, the page's totals are recomputed and the close action runs once.

#include "core/GameUtil.h"
#include "core/ui/PopupBehaviour.h"
#include "progression/EquipManager.h"

#include <functional>
#include <string>
#include <vector>

class ItemUICtrl;
class UIButton;
class UIText;
namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class EquipInfoUIScreen : public PopupBehaviour {
public:
    std::function<void()> onClose;  // run once at the next close
    int itemOrder = -1;             // the open slot's equip order; -1 while closed
    ItemHandle itemData = 0;        // the selected item
    std::vector<engine::Ref<ItemUICtrl>> listItemUICtrl;
    std::vector<engine::Ref<engine::GameObject>> listStatUICtrl;
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelLevel;  // its key, formatted with " level/max"
    engine::Ref<UIText> labelEquip;
    engine::Ref<engine::Text> labelPrice;
    engine::Ref<engine::Text> labelRequire;
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::Image> iconCard;
    engine::Ref<engine::Image> iconMaterial;
    engine::Ref<engine::Image> panelHeader;
    engine::Ref<UIButton> buttonBack;
    engine::Ref<UIButton> buttonEquip;
    engine::Ref<UIButton> buttonUpgrade;
    engine::Ref<engine::GameObject> selectedUI;
    engine::Ref<engine::RectTransform> itemContent;
    engine::Ref<engine::RectTransform> statContent;
    engine::Ref<engine::GameObject> contentMain;
    engine::Ref<engine::GameObject> contentEmpty;
    engine::Ref<UIText> statUICtrl;      // the stat line template
    engine::Ref<ItemUICtrl> itemUICtrl;  // the item card template

    static EquipInfoUIScreen& Create(engine::Transform& layer);

    // Opens the detail of equip order `order`.
    void InitUI(int order);
    // Redraws the cards and the detail after an upgrade; nothing while closed.
    void RefreshUI();
    void UpdateEquipUI(ItemHandle item);
    void UpdateEquipButtonLabel();
    void ButtonEquipCallback();
    void ButtonUpgradeCallback();
    void ButtonBackCallback();
    void ItemUICtrlCallback(ItemUICtrl& card);
    void SetUISelected(engine::Transform* card);
    ItemUICtrl* CreateItemUICtrl(ItemHandle item);
    void CreateStatUICtrl(const std::string& des, std::vector<FormatArg> args);
    void ClearListItemUICtrl();
    void ClearListStatUICtrl();
    void Close() override;

    // The candidates of equip order `order` in their shown order: the fitting items in the bag or in that order,
    // by quality (highest first), then level (highest first), then id.
    [[nodiscard]] static std::vector<ItemHandle> Candidates(int order);
    // The " +value" argument of a stat line: " +{0}%" when the description's text holds "%", " +{0}" otherwise.
    [[nodiscard]] static std::string StatArgument(const std::string& des, int value);

protected:
    void Awake() override;

private:
    void BuildList();
    [[nodiscard]] ItemUICtrl* CardOf(ItemHandle item) const;
};
