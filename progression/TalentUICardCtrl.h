#pragma once
// One talent card: art, name, the description with the value of the owned level, the level bar, the account level
// the next level needs (locked below it), and the upgrade button with its price while one can be bought. Taps
// closer than 0.4 s of game time to the last accepted one are dropped.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <limits>

class ButtonUpgradeCtrl;
class UIButton;
class UISlider;
class UIText;
namespace Config {
struct TalentBase;
}
namespace engine {
class Animation;
class Image;
class Text;
class Transform;
}  // namespace engine

class TalentUICardCtrl : public engine::Behaviour {
public:
    static constexpr float clickGuardSeconds = 0.4f;
    static constexpr float cascadeSeconds = 0.075f;  // between the cards of a tab appearing
    static constexpr engine::Vector2 size{330, 390};

    float lastUpgradeButtonClick = -std::numeric_limits<float>::infinity();  // game time
    int talentId = 0;
    engine::Ref<UIText> labelName;
    engine::Ref<UIText> labelDescription;
    engine::Ref<UIText> labelRequire;
    engine::Ref<engine::Text> labelLevel;
    engine::Ref<engine::Text> labelPrice;
    engine::Ref<engine::Image> iconTalent;
    engine::Ref<engine::Image> cardUI;
    engine::Ref<engine::Image> levelFillBar;
    engine::Ref<engine::Image> iconCurrency;
    engine::Ref<UIButton> buttonUpgrade;
    engine::Ref<UISlider> sliderLevel;
    engine::Ref<engine::GameObject> labelMax;
    engine::Ref<engine::GameObject> panelLocked;
    engine::Ref<engine::GameObject> animationContent;
    engine::Ref<engine::Animation> animationComponent;

    // A card under `parent` (built for one talent; cards are not pooled).
    static TalentUICardCtrl& Create(engine::Transform& parent);

    void InitUI(const Config::TalentBase& row);
    void UpgradeAnimation();
    void ButtonUpgradeCallback(int id);

    // The level bar's fill: owned / maximum, 0 for a talent without levels.
    [[nodiscard]] static float LevelFill(int level, int maxLevel);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpgradeTapped() { ButtonUpgradeCallback(talentId); }
};
