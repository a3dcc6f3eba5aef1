#pragma once
// The hero page: the heroes (the selected one marked, a locked placeholder last), the selected hero's name and
// level, base health and damage with the next level's gain, the stats hero levels unlock, and the hero upgrade
// with its material and coin price. The upgrade is offered only below both the hero's maximum and the account
// level. A page of the home screen (a plain component); drawn by EquipManager.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HeroStatUICtrl;
class HeroUICtrl;
class UIButton;
class UIText;
namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class CharacterUIScreen : public engine::Behaviour {
public:
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelLevel;
    engine::Ref<UIText> labelReach;
    engine::Ref<engine::Text> labelHpBase;
    engine::Ref<engine::Text> labelHpBonus;
    engine::Ref<engine::Text> labelDmgBase;
    engine::Ref<engine::Text> labelDmgBonus;
    engine::Ref<engine::Text> labelRequired;
    engine::Ref<engine::Text> labelUpgradePrice;
    engine::Ref<engine::Image> iconMaterial;
    engine::Ref<UIButton> buttonUpgrade;
    engine::Ref<engine::GameObject> upgradeMax;
    engine::Ref<engine::GameObject> upgradeReach;
    engine::Ref<engine::GameObject> heroUISelected;
    engine::Ref<engine::RectTransform> heroUICtrlContent;
    engine::Ref<engine::RectTransform> heroStatUICtrlContent;
    engine::Ref<HeroUICtrl> heroUICtrl;          // the portrait template
    engine::Ref<HeroStatUICtrl> heroStatUICtrl;  // the stat line template

    // The page (inactive) under `parent`.
    static CharacterUIScreen& Create(engine::Transform& parent);

    void InitUI();
    void UpdateUI();
    void UpdateHeroUpgradeRequire();
    void OnLevelUp(int level);
    void ButtonUpgradeCallback();
    void UpdateListHeroUI();
    HeroUICtrl* CreateHeroUICtrl();
    HeroStatUICtrl* CreateHeroStatUICtrl();
    void ClearHeroStatsContent();

private:
    void ShowLevel(int accountLevel);
};
