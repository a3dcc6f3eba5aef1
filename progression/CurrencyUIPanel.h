#pragma once
// The currency bar at the top of the home screen: gems, coins, the account level with its experience fill, energy
// and the energy refill timer. The wallet is its only writer. Its energy button opens the energy popup and its gem
// and coin buttons move to the shop, each only while no popup is open. Open and Close show and hide the bar only:
// it never joins the popup stack.

#include "core/GameUtil.h"
#include "core/ui/PopupBehaviour.h"

#include <string>

class UIButton;
class UIText;
namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

class CurrencyUIPanel : public PopupBehaviour {
public:
    GameUtil::TimeSpan timeSpan;  // the timer's last value
    engine::Ref<engine::Text> labelGem;
    engine::Ref<engine::Text> labelCoin;
    engine::Ref<engine::Text> labelEnergy;
    engine::Ref<engine::Text> labelRemain;
    engine::Ref<UIText> labelLevel;
    engine::Ref<engine::Image> sliderExp;  // a filled image
    engine::Ref<UIButton> buttonGem;
    engine::Ref<UIButton> buttonCoin;
    engine::Ref<UIButton> buttonEnergy;
    engine::Ref<engine::GameObject> panelRemain;
    engine::Ref<engine::Transform> iconGemPos;  // where the fly-in lands
    engine::Ref<engine::Transform> iconCoinPos;

    // The bar in the game's look at the top of `layer`, shown.
    static CurrencyUIPanel& Create(engine::Transform& layer);

    void Open() override;
    void Close() override;

    void UpdateGem(int gem);
    void UpdateCoin(int coin);
    void UpdateLevel(int level);
    // The fill is current / max; an empty maximum shows a full bar.
    void UpdateExp(int currentExp, int maxExp);
    void UpdateEnergy(int currentEnergy, int maxEnergy);
    // "mm:ss" under an hour, "hh:mm:ss" from an hour on.
    void UpdateRemain(int seconds);
    void PanelRemainEnable(bool enable);

    // The timer's text for a number of seconds.
    [[nodiscard]] static std::string RemainText(int seconds);

    void ButtonEnergyCallback();
    void ButtonCurrencyCallback();

protected:
    void Awake() override;
    void Start() override;
};
