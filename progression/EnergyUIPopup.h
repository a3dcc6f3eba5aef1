#pragma once
// The energy dialog: energy for gems (or, short of gems, the way to the shop) or for a rewarded video. Opened by
// the battle page's Play when energy is short and by the currency bar's energy button. Built inactive: the buttons
// are set before its creation step wires them.

#include "core/ui/PopupBehaviour.h"

class UIButton;
namespace engine {
class Text;
class Transform;
}  // namespace engine

class EnergyUIPopup : public PopupBehaviour {
public:
    engine::Ref<UIButton> buttonClose;
    engine::Ref<UIButton> buttonBuyEnergyByAds;
    engine::Ref<UIButton> buttonBuyEnergyByGem;
    engine::Ref<engine::Text> labelEnergyCost;
    engine::Ref<engine::Text> labelEnergyAdsReceive;
    engine::Ref<engine::Text> labelEnergyGemReceive;

    // The dialog in the game's look under `layer`.
    static EnergyUIPopup& Create(engine::Transform& layer);

    void ButtonBuyEnergyByAdsCallback();
    void ButtonBuyEnergyByGemCallback();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClose() { Close(); }
    void OnVideoWatched();
    void OnVideoFailed();
};
